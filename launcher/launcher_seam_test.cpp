/* launcher_seam_test.cpp: the entry points linked with the test heap and the
 * recording loader, so that every heap block and every module load of a
 * command is seen: what is taken is given back, and nothing is loaded when a
 * block is refused or the name cannot be a full path; on Windows, that no
 * load may show a system error box. */
#include "applet.h"
#include "host.h"
#include "launcher/launcher.h"

#include "tests/counting_heap.h"
#include "tests/fake_host.h"
#include "tests/module_paths.h"
#include "tests/recording_modules.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class LauncherSeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetStartupInfo(&host_.info);
        ResetCountingHeap();
        ResetRecordedModules();
    }
    void TearDown() override
    {
        EXPECT_EQ(countingHeap.misuses, std::vector<std::string>{});
        ResetCountingHeap();
        countingHeap.misuses.clear();
    }

    FakeHost host_;
};

TEST_F(LauncherSeamTest, LoadsNothingWhenABlockIsRefused)
{
    const std::string command = std::string(testModule) + " a b";
    for (int refused : {1, 2}) {
        SCOPED_TRACE("refused request " + std::to_string(refused));
        ResetCountingHeap(refused);
        ResetRecordedModules();
        EXPECT_EQ(OpenPlugin(0, command.c_str()), PluginNoPanel);
        EXPECT_EQ(countingHeap.requests.size(), static_cast<size_t>(refused));
        EXPECT_TRUE(countingHeap.live.empty());
        EXPECT_TRUE(recordedModules.loadRequests.empty());
    }
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(LauncherSeamTest, TakesTwoBlocksPerCommandAndGivesBothBack)
{
    TempFolder temp;
    const std::string textFile = temp.Write("text.so", "not a module");
    struct Case {
        std::string command;
        size_t blocks; /* taken by the command */
        size_t loads;  /* names handed to the loader */
    } cases[] = {
        {"", 1, 0},
        {"   ", 1, 0},
        {testModule, 2, 1},
        {std::string(testModule) + " a \"b c\" d", 2, 1},
        {std::string(probeModule) + std::string(2000, ' ') + "x", 2, 1},
        {std::string(noEntryModule) + " a", 2, 1},
        {textFile, 2, 1},
        {temp.path().string() + "/missing.so", 2, 1},
        {"\"\"", 2, 0},
        {"/" + std::string(259, 'x'), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command [" + c.command + "]");
        ResetCountingHeap();
        ResetRecordedModules();
        EXPECT_EQ(OpenPlugin(0, c.command.c_str()), PluginNoPanel);
        EXPECT_EQ(countingHeap.requests.size(), c.blocks);
        EXPECT_EQ(countingHeap.freed, static_cast<int>(c.blocks));
        EXPECT_TRUE(countingHeap.live.empty());
        EXPECT_EQ(recordedModules.loadRequests.size(), c.loads);
        EXPECT_EQ(recordedModules.loaded, 0);
    }
}

TEST_F(LauncherSeamTest, LoadsARelativeNameFromTheCurrentFolderOnly)
{
    const std::filesystem::path folder = std::filesystem::path(testModule).parent_path();
    CurrentFolder current(folder);
    EXPECT_EQ(OpenPlugin(0, ModuleFile("test").c_str()), PluginNoPanel);
    ASSERT_EQ(recordedModules.loadRequests.size(), 1u);
    EXPECT_EQ(recordedModules.loadRequests[0], (folder / ModuleFile("test")).string());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].texts, (std::vector<std::string>{"test", "HELLo world!", "\x01"}));
}

TEST_F(LauncherSeamTest, RunsAFullPathOf259CharactersAndNoLonger)
{
    /* Folders of 100-character names make the path long; the module's own
     * name fills it to the length wanted. */
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    while (folder.string().size() < 150)
        folder /= std::string(100, 'd');
    for (size_t length : {258u, 259u, 260u}) {
        const size_t nameLength = length - folder.string().size() - 1;
        const std::string suffix = ModuleFile("");
        const std::string module = (folder / (std::string(nameLength - suffix.size(), 'm') + suffix)).string();
        ASSERT_EQ(module.size(), length);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(probeModule, module);
        ResetRecordedModules();
        host_.messages.clear();
        EXPECT_EQ(OpenPlugin(0, module.c_str()), PluginNoPanel);
        const bool runs = length <= 259;
        EXPECT_EQ(recordedModules.loadRequests.size(), runs ? 1u : 0u) << length;
        EXPECT_EQ(host_.messages.size(), runs ? 1u : 0u) << length;
    }
}

#ifdef _WIN32
TEST_F(LauncherSeamTest, LoadsWithoutSystemErrorBoxesAndGivesTheThreadsErrorModeBack)
{
    /* A module that loads and a file that does not, each by run and from the
     * panel, under error modes that the host may have set. */
    TempFolder temp;
    const std::string textFile = temp.Write("text.dll", "not a module");
    constexpr DWORD quiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
    DWORD hostMode = 0;
    SetThreadErrorMode(0, &hostMode);
    for (DWORD previous : {DWORD{0}, DWORD{SEM_NOGPFAULTERRORBOX}, DWORD{SEM_FAILCRITICALERRORS}}) {
        for (const std::string& module : {std::string(testModule), textFile}) {
            SCOPED_TRACE("mode " + std::to_string(previous) + ", module " + module);
            ResetRecordedModules();
            ASSERT_TRUE(SetThreadErrorMode(previous, nullptr));
            OpenPlugin(0, module.c_str());
            OpenFilePlugin(module.c_str(), nullptr, 0);
            EXPECT_EQ(recordedModules.errorModes, (std::vector<DWORD>{previous | quiet, previous | quiet}));
            EXPECT_EQ(GetThreadErrorMode(), previous);
            EXPECT_EQ(recordedModules.loaded, 0);
        }
    }
    SetThreadErrorMode(hostMode, nullptr);
}
#endif

} // namespace
