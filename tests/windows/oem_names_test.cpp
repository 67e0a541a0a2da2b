/* oem_names_test.cpp: names in code page 866 on Windows. The host sets the
 * file APIs to the OEM code page before it calls a plug-in, as the tests'
 * loaded launcher does, and the tests run in the Russian locale, where that
 * code page is 866 (cmake/applet-wine).
 * A module and a folder with Cyrillic names run through the real launcher.dll
 * by "run" and from the panel, and the applet receives its full path in code
 * page 866. */
#include "tests/fake_host.h"
#include "tests/loaded_launcher.h"
#include "tests/module_paths.h"
#include "tests/temp_folder.h"

#include "code_page.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

/* The UTF-8 text in code page 866. */
std::string Oem(const char* utf8)
{
    char buffer[MAX_PATH];
    EXPECT_TRUE(Utf8ToCp866(utf8, buffer, sizeof buffer)) << utf8;
    return buffer;
}

class OemNames : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(AreFileApisANSI());
        ASSERT_EQ(GetOEMCP(), 866u) << "the Russian locale is missing (tools/need test generates it)";
        ASSERT_TRUE(launcher_.Loaded());
        launcher_.SetStartupInfo(&host_.info);
        /* The temporary folder's name is ASCII, the same in every code page. */
        base_ = temp_.path().string();
        folder_ = base_ + "\\" + Oem("папка");
        module_ = folder_ + "\\" + Oem("тест.dll");
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
        ASSERT_TRUE(CopyFileA(probeModule, module_.c_str(), TRUE));
        char previous[MAX_PATH];
        ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, previous), 0u);
        previousFolder_ = previous;
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(previousFolder_.c_str());
        DeleteFileA(module_.c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    /* The probe's message: the lines it was given, which are its arguments. */
    std::vector<std::string> Arguments(size_t message) const { return host_.messages.at(message).texts; }

    FakeHost host_;
    LoadedLauncher launcher_;
    TempFolder temp_;
    std::string base_, folder_, module_, previousFolder_;
};

TEST_F(OemNames, RunsACyrillicModuleInACyrillicFolderByRunWithItsFullPath)
{
    struct Case {
        const char* current; /* the current folder */
        std::string command;
    } cases[] = {
        {"folder", Oem("тест.dll ж")},
        {"its parent", Oem("папка\\тест.dll ж")},
        {"its parent", Oem("папка\\..\\папка\\тест.dll ж")},
        {"anywhere", "\"" + module_ + "\" " + Oem("ж")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + ": " + c.command);
        host_.messages.clear();
        ASSERT_TRUE(SetCurrentDirectoryA(std::string(c.current) == "folder" ? folder_.c_str() : base_.c_str()));
        EXPECT_EQ(launcher_.OpenPlugin(0, c.command.c_str()), PluginNoPanel);
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(Arguments(0), (std::vector<std::string>{module_, Oem("ж")}));
        EXPECT_FALSE(StillLoaded(module_));
    }
}

TEST_F(OemNames, OpensACyrillicModuleFromThePanel)
{
    ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
    EXPECT_EQ(launcher_.OpenFilePlugin(module_.c_str(), nullptr, 0), PluginAppletRan);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(Arguments(0), std::vector<std::string>{module_});
    EXPECT_FALSE(StillLoaded(module_));
}

TEST_F(OemNames, AMissingCyrillicNameRunsNothing)
{
    ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
    const std::string missing = folder_ + "\\" + Oem("нет.dll");
    EXPECT_EQ(launcher_.OpenPlugin(0, Oem("нет.dll").c_str()), PluginNoPanel);
    EXPECT_EQ(launcher_.OpenFilePlugin(missing.c_str(), nullptr, 0), PluginNoPanel);
    EXPECT_TRUE(host_.messages.empty());
}

} // namespace
