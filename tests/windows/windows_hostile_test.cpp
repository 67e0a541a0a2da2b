/* windows_hostile_test.cpp: what a user of the Windows host might run or open
 * that the system's loader must refuse, run through the real launcher.dll by
 * "run" and from the panel: a DLL of the other architecture, a cut DLL, a DLL
 * whose DllMain refuses, a DLL whose dependency is missing, a program, device
 * names, a folder, a text file and a path past the system's limit. Each runs
 * nothing (every fixture's FarMain would show a message), answers
 * PluginNoPanel and leaves the process's modules as they were. */
#include "tests/fake_host.h"
#include "tests/loaded_launcher.h"
#include "tests/module_paths.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <set>
#include <string>

namespace {

const std::string refusingPath = BuiltPath(REFUSING_MODULE);
const std::string needsVanishedPath = BuiltPath(NEEDS_VANISHED_MODULE);
const std::string programPath = BuiltPath(PROGRAM_WITH_ENTRY);
const std::string otherArchitecturePath = BuiltPath(OTHER_ARCHITECTURE_PROBE);

/* The modules loaded in this process now, as the process's loader lists them. */
std::set<HMODULE> LoadedModules()
{
    HMODULE modules[1024];
    DWORD bytes = 0;
    if (!K32EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &bytes) || bytes > sizeof modules)
        return {};
    return std::set<HMODULE>(modules, modules + bytes / sizeof modules[0]);
}

class WindowsHostile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(launcher_.Loaded());
        launcher_.SetStartupInfo(&host_.info);
    }

    /* Runs name by "run" and from the panel; neither may run anything or
     * leave a module loaded. */
    void ExpectRefused(const std::string& what, const std::string& name)
    {
        SCOPED_TRACE(what + ": " + name);
        const std::set<HMODULE> before = LoadedModules();
        ASSERT_FALSE(before.empty());
        const std::string command = "\"" + name + "\" a";
        EXPECT_EQ(launcher_.OpenPlugin(0, command.c_str()), PluginNoPanel);
        EXPECT_EQ(launcher_.OpenFilePlugin(name.c_str(), nullptr, 0), PluginNoPanel);
        EXPECT_TRUE(host_.messages.empty());
        EXPECT_TRUE(host_.dialogs.empty());
        EXPECT_EQ(LoadedModules(), before);
        host_.messages.clear();
    }

    FakeHost host_;
    LoadedLauncher launcher_;
    TempFolder temp_;
};

TEST_F(WindowsHostile, TheLoaderRefusesAndNothingRunsOrStaysLoaded)
{
    const std::string probe = ReadBytes(probeModule);
    ASSERT_GT(probe.size(), 4096u);
    const std::string folder = temp_.Write("folder.dll/inside.txt", "x");
    /* The probe at a path of 300 characters, in folders of 100-character
     * names; past MAX_PATH the calls that make it take the long form. */
    std::string longFolder = temp_.path().string();
    while (longFolder.size() < 150)
        longFolder += "\\" + std::string(100, 'd');
    const std::string longPath = longFolder + "\\" + std::string(300 - longFolder.size() - 5, 'p') + ".dll";
    ASSERT_EQ(longPath.size(), 300u);
    std::error_code error;
    std::filesystem::create_directories("\\\\?\\" + longFolder, error);
    ASSERT_FALSE(error) << error.message();
    ASSERT_TRUE(std::filesystem::copy_file(probeModule, "\\\\?\\" + longPath, error)) << error.message();
    struct Case {
        const char* what;
        std::string name;
    } cases[] = {
        {"the other architecture's DLL", otherArchitecturePath},
        {"a DLL cut after its headers", temp_.Write("cut.dll", probe.substr(0, probe.size() / 2))},
        {"a DLL cut inside its headers", temp_.Write("headers.dll", probe.substr(0, 300))},
        {"a DLL whose DllMain refuses", refusingPath},
        {"a DLL whose dependency is missing", needsVanishedPath},
        {"a program", programPath},
        {"the null device", "NUL"},
        {"the console", "CON"},
        {"a serial port", "COM1"},
        {"a device path", "\\\\.\\NUL"},
        {"a volume's device path", "\\\\.\\C:"},
        {"a folder", std::filesystem::path(folder).parent_path().string()},
        {"a text file", temp_.Write("text.dll", "MZ is not enough to be a module\r\n")},
        {"the probe at a path of 300 characters", longPath},
    };
    for (const Case& c : cases)
        ExpectRefused(c.what, c.name);
}

/* What the table refuses, the same launcher still runs: the probe, by both
 * ways, and it is unloaded again. */
TEST_F(WindowsHostile, ARealModuleStillRunsAfterwardsAndIsUnloaded)
{
    ExpectRefused("a DLL whose DllMain refuses", refusingPath);
    const std::set<HMODULE> before = LoadedModules();
    EXPECT_EQ(launcher_.OpenPlugin(0, (std::string(probeModule) + " a").c_str()), PluginNoPanel);
    EXPECT_EQ(launcher_.OpenFilePlugin(probeModule, nullptr, 0), PluginAppletRan);
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.messages[0].lineCount, 2);
    EXPECT_EQ(host_.messages[1].lineCount, 1);
    EXPECT_EQ(LoadedModules(), before);
}

} // namespace
