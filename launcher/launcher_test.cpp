/* launcher_test.cpp: the built launcher module, loaded as the host loads it
 * and given a fake host, running the real test applet and fixture modules. */
#include "host.h"

#include "tests/fake_host.h"
#include "tests/loaded_launcher.h"
#include "tests/module_paths.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Later steps call into the loaded module, so stop this test here if the launcher could
        // not be loaded.
        ASSERT_TRUE(launcher_.Loaded());
        launcher_.SetStartupInfo(&host_.info);
        // The no-entry module's counters live in the process environment and keep growing across
        // tests, so only the change from these starting values is checked.
        loadsBefore_ = Counter("NO_ENTRY_LOADS");
        unloadsBefore_ = Counter("NO_ENTRY_UNLOADS");
    }

    /* The value of a counter that the module without FarMain keeps in the
     * environment; 0 before it first counts. */
    static int Counter(const char* name)
    {
        // An unset counter reads as 0; atoi turns the stored decimal text into its count.
        const char* value = getenv(name);
        return value != nullptr ? atoi(value) : 0;
    }

    // openFrom is passed as 0, since OpenPlugin does not read it.
    intptr_t Run(const std::string& command) { return launcher_.OpenPlugin(0, command.c_str()); }

    /* The lines of the only message shown, or a failure. */
    std::vector<std::string> OnlyMessage()
    {
        // EXPECT rather than ASSERT, so the test goes on; with no message the empty vector is
        // returned and the caller's comparison fails as well.
        EXPECT_EQ(host_.messages.size(), 1u);
        return host_.messages.empty() ? std::vector<std::string>{} : host_.messages[0].texts;
    }

    FakeHost host_;
    LoadedLauncher launcher_;
    int loadsBefore_ = 0;
    int unloadsBefore_ = 0;
};

TEST_F(LauncherTest, RunsARelativeModuleByItsFullPathWithTheSplitArguments)
{
    const std::filesystem::path folder = std::filesystem::path(testModule).parent_path();
    CurrentFolder current(folder);
    // The test applet shows its arguments as lines. The name is made a full path from the current
    // folder, the double space adds no argument, the quotes around b c are removed, and the quote
    // inside x"y stays.
    EXPECT_EQ(Run(ModuleFile("test") + " alpha \"b c\"  x\"y"), PluginNoPanel);
    EXPECT_EQ(OnlyMessage(),
              (std::vector<std::string>{(folder / ModuleFile("test")).string(), "alpha", "b c", "x\"y"}));
    EXPECT_EQ(host_.messages[0].flags, static_cast<uint32_t>(MessageOkButton));
    // FarMain was called and the module was unloaded again afterwards.
    EXPECT_FALSE(StillLoaded(testModule));
}

TEST_F(LauncherTest, RunsAQuotedModulePathThatHoldsSpaces)
{
    TempFolder temp;
    const std::string module = temp.Copy(testModule, "folder with spaces/" + ModuleFile("test"));
    // The quotes hold the spaced path together as one argument and are stripped; the path is
    // already full, so it comes back unchanged.
    EXPECT_EQ(Run("\"" + module + "\" one"), PluginNoPanel);
    EXPECT_EQ(OnlyMessage(), (std::vector<std::string>{module, "one"}));
}

TEST_F(LauncherTest, FoldsDotsOfTheModuleName)
{
    const std::filesystem::path folder = std::filesystem::path(testModule).parent_path();
    CurrentFolder current(folder);
    // Example: "./../bin/./test.so" is folded by the full-path step to folder/test.so, with no dot
    // parts left.
    const std::string name = "./../" + folder.filename().string() + "/./" + ModuleFile("test");
    EXPECT_EQ(Run(name + " x"), PluginNoPanel);
    EXPECT_EQ(OnlyMessage(), (std::vector<std::string>{(folder / ModuleFile("test")).string(), "x"}));
}

TEST_F(LauncherTest, HandsEveryAppletTheCopiesOfTheStartupInfoAndItsTable)
{
    EXPECT_EQ(Run(std::string(probeModule) + " a b"), PluginNoPanel);
    ASSERT_EQ(host_.messages.size(), 1u);
    const MessageCall& call = host_.messages[0];
    EXPECT_EQ(call.moduleNumber, host_.info.ModuleNumber);
    // The probe hands back, as the help topic, the StartupInfo pointer it received, so the test
    // can compare it with the host's.
    const StartupInfo* copy = reinterpret_cast<const StartupInfo*>(call.helpTopic);
    ASSERT_NE(copy, &host_.info);
    ASSERT_NE(copy->FunctionTable, &host_.table);
    EXPECT_EQ(memcmp(copy->FunctionTable, &host_.table, sizeof host_.table), 0);
    StartupInfo expected = host_.info;
    expected.FunctionTable = copy->FunctionTable;
    // The launcher's copy differs from the host's record only in FunctionTable, which points at
    // the launcher's own copy of the table.
    EXPECT_EQ(memcmp(copy, &expected, sizeof expected), 0);
    /* The probe reports its fourth argument as the button count. */
    EXPECT_EQ(call.buttonCount, 0);
    // Three lines: the probe's name, "a" and "b".
    EXPECT_EQ(call.lineCount, 3);
}

TEST_F(LauncherTest, ASecondStartupInfoReplacesTheCopies)
{
    FakeHost other;
    // A second call overwrites both copies, so the next applet reaches this host and not the first
    // one.
    launcher_.SetStartupInfo(&other.info);
    Run(probeModule);
    EXPECT_TRUE(host_.messages.empty());
    ASSERT_EQ(other.messages.size(), 1u);
    const StartupInfo* copy = reinterpret_cast<const StartupInfo*>(other.messages[0].helpTopic);
    EXPECT_EQ(copy->ModuleNumber, other.info.ModuleNumber);
    EXPECT_EQ(memcmp(copy->FunctionTable, &other.table, sizeof other.table), 0);
}

TEST_F(LauncherTest, DeclaresTheCommandPrefixAndLeavesTheOtherFields)
{
    PluginInfo info;
    // Filling the record with a known byte pattern shows which fields GetPluginInfo writes.
    // Calling it twice shows that a repeated call gives the same result.
    memset(&info, 0x5A, sizeof info);
    for (int call = 0; call < 2; ++call) {
        launcher_.GetPluginInfo(&info);
        EXPECT_EQ(info.StructSize, static_cast<HostWord>(sizeof(PluginInfo)));
        EXPECT_STREQ(info.CommandPrefix, "run");
        // The reserved words still hold the fill pattern, so they were never written.
        for (HostWord word : info.Reserved)
            EXPECT_EQ(static_cast<uintptr_t>(word), static_cast<uintptr_t>(0x5A5A5A5A5A5A5A5AULL));
    }
}

TEST_F(LauncherTest, RunsNothingForTextsWithoutAModule)
{
    TempFolder temp;
    const std::string textFile = temp.Write("notes.so", "just some text\n");
    const std::string emptyFile = temp.Write("empty.so", "");
    const std::string commands[] = {
        "",
        "    ",
        temp.path().string() + "/missing.so",
        temp.path().string(),
        textFile,
        emptyFile,
        "\"\" " + std::string(probeModule),
        std::string(300, 'x') + ".so",
    };
    // The empty quoted name fails the full-path step, so the probe after it is never run. The
    // 300-character name is longer than the 260-byte full-path buffer.
    for (const std::string& command : commands) {
        SCOPED_TRACE("command [" + command + "]");
        EXPECT_EQ(Run(command), PluginNoPanel);
    }
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(LauncherTest, LoadsAndUnloadsAModuleWithoutEntryAndCallsNothing)
{
    // The same module is opened once from the panel and once through a command, so each counter
    // should rise by 2.
    EXPECT_EQ(launcher_.OpenFilePlugin(noEntryModule, "", 0), PluginNoPanel);
    EXPECT_EQ(Run(std::string(noEntryModule) + " a"), PluginNoPanel);
    EXPECT_EQ(Counter("NO_ENTRY_LOADS"), loadsBefore_ + 2);
    EXPECT_EQ(Counter("NO_ENTRY_UNLOADS"), unloadsBefore_ + 2);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_FALSE(StillLoaded(noEntryModule));
}

TEST_F(LauncherTest, OpensAFileFromThePanelWithItsVeryNameAsTheOnlyArgument)
{
    const unsigned char firstBytes[4] = {0x7F, 'E', 'L', 'F'};
    const std::string name = probeModule;
    /* The probe returns 7: the launcher reports the run the same way. */
    EXPECT_EQ(launcher_.OpenFilePlugin(name.c_str(), firstBytes, sizeof firstBytes), PluginAppletRan);
    ASSERT_EQ(host_.messages.size(), 1u);
    const MessageCall& call = host_.messages[0];
    EXPECT_EQ(call.lineCount, 1);
    // The very pointer passed in, not a copy: the panel path puts name itself into the one-entry
    // vector.
    EXPECT_EQ(call.linePointers[0], name.c_str());
    EXPECT_EQ(call.buttonCount, 0);
    EXPECT_FALSE(StillLoaded(probeModule));
}

TEST_F(LauncherTest, OpensTheTestAppletFromThePanelWithItsGreeting)
{
    EXPECT_EQ(launcher_.OpenFilePlugin(testModule, nullptr, 0), PluginAppletRan);
    EXPECT_EQ(OnlyMessage(), (std::vector<std::string>{"test", "HELLo world!", "\x01"}));
}

TEST_F(LauncherTest, NeverReadsTheFilesDataAndRunsItWithItsNameAloneForEverySize)
{
    /* An argument vector, and a pointer that is no vector at all: neither is
     * read as one, whatever the size says. */
    const char* const vector[3] = {probeModule, "one", "two"};
    // The second pointer is an arbitrary small number with nothing behind it. Reading through it
    // or using it as a vector would make the run fail.
    const void* const datas[] = {vector, reinterpret_cast<const void*>(uintptr_t{16})};
    for (const void* data : datas) {
        // The sizes include negative values and the extremes of int; none of them changes what is
        // run.
        for (int size : {-3, -1, INT32_MIN, 0, 3, INT32_MAX}) {
            SCOPED_TRACE("size " + std::to_string(size));
            host_.messages.clear();
            EXPECT_EQ(launcher_.OpenFilePlugin(probeModule, data, size), PluginAppletRan);
            ASSERT_EQ(host_.messages.size(), 1u);
            EXPECT_EQ(host_.messages[0].lineCount, 1);
            EXPECT_EQ(host_.messages[0].linePointers[0], probeModule);
        }
    }
}

TEST_F(LauncherTest, RefusesANullNameOrAFileThatIsNoModule)
{
    TempFolder temp;
    // A null name returns before anything is loaded. The folder, the text file and the missing
    // file are each refused by the loader.
    EXPECT_EQ(launcher_.OpenFilePlugin(nullptr, nullptr, 0), PluginNoPanel);
    EXPECT_EQ(launcher_.OpenFilePlugin(temp.path().string().c_str(), nullptr, 0), PluginNoPanel);
    EXPECT_EQ(launcher_.OpenFilePlugin(temp.Write("a.txt", "text").c_str(), nullptr, 4), PluginNoPanel);
    EXPECT_EQ(launcher_.OpenFilePlugin((temp.path() / "missing.so").string().c_str(), nullptr, 0), PluginNoPanel);
    EXPECT_TRUE(host_.messages.empty());
}

} // namespace
