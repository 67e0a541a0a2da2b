/* tumbler_through_launcher_test.cpp: tumbler.so run by launcher.so, both as
 * built, the way the host runs them: the launcher gets a fake host's
 * StartupInfo, then a "run" command naming tumbler.so or the file itself from
 * a panel, and the fake host's dialog service plays the user. */
#include "applet.h"
#include "host.h"

#include "fake_host.h"
#include "fixtures/tumbler_layout.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

/* The built modules' full paths. */
const char* const LauncherPath = LAUNCHER_PATH;
const char* const TumblerPath = TUMBLER_PATH;

constexpr int MoreButton = 12;
constexpr int ExitButton = 13;

class TumblerThroughLauncher : public testing::Test {
protected:
    void SetUp() override
    {
        launcher = dlopen(LauncherPath, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(launcher, nullptr) << dlerror();
        setStartupInfo = reinterpret_cast<SetStartupInfoFunction>(dlsym(launcher, "SetStartupInfo"));
        openPlugin = reinterpret_cast<OpenPluginFunction>(dlsym(launcher, "OpenPlugin"));
        openFilePlugin = reinterpret_cast<OpenFilePluginFunction>(dlsym(launcher, "OpenFilePlugin"));
        ASSERT_TRUE(setStartupInfo && openPlugin && openFilePlugin);
        setStartupInfo(&host.info);
        /* More, then Exit. */
        host.onDialog = [this](DialogItem*, int) {
            return host.dialogs.size() == 1 ? MoreButton : ExitButton;
        };
    }
    void TearDown() override
    {
        if (launcher)
            dlclose(launcher);
    }

    /* The dialog went round once and then ended, the first showing as laid
     * out with a password of the initial settings. */
    void ExpectTheDialogRanItsCourse()
    {
        ASSERT_EQ(host.dialogs.size(), 2u);
        for (const DialogCall& call : host.dialogs) {
            EXPECT_EQ(call.moduleNumber, host.info.ModuleNumber);
            EXPECT_EQ(call.x, -1);
            EXPECT_EQ(call.y, -1);
            EXPECT_EQ(call.width, 54);
            EXPECT_EQ(call.height, 17);
            ASSERT_EQ(call.items.size(), 14u);
        }
        const std::vector<DialogItem>& first = host.dialogs[0].items;
        for (int i = 0; i < 14; ++i)
            ExpectLaidOut(first[i], i, i != 2 && i != 11);
        EXPECT_STREQ(first[2].Data, "8");
        for (const DialogCall& call : host.dialogs) {
            const std::string password = call.items[11].Data;
            EXPECT_EQ(password.size(), 8u);
            EXPECT_EQ(password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                 "0123456789"),
                      std::string::npos)
                << password;
        }
        EXPECT_NE(std::string(host.dialogs[0].items[11].Data), host.dialogs[1].items[11].Data);
    }

    FakeHost host;
    void* launcher = nullptr;
    SetStartupInfoFunction setStartupInfo = nullptr;
    OpenPluginFunction openPlugin = nullptr;
    OpenFilePluginFunction openFilePlugin = nullptr;
};

TEST_F(TumblerThroughLauncher, RunCommandShowsTheDialogUntilExit)
{
    for (const char* arguments : {"", " more arguments here"}) {
        SCOPED_TRACE(std::string("arguments \"") + arguments + "\"");
        host.dialogs.clear();
        const std::string command = std::string("\"") + TumblerPath + "\"" + arguments;
        EXPECT_EQ(openPlugin(0, command.c_str()), PluginNoPanel);
        ExpectTheDialogRanItsCourse();
    }
}

TEST_F(TumblerThroughLauncher, OpeningTheModuleFromAPanelRunsItToo)
{
    EXPECT_EQ(openFilePlugin(TumblerPath, nullptr, 0), PluginAppletRan);
    ExpectTheDialogRanItsCourse();
}

} // namespace
