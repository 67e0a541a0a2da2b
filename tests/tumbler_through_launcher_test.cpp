/* tumbler_through_launcher_test.cpp: tumbler.so run by launcher.so, both as
 * built, the way the host runs them: the launcher gets a fake host's
 * StartupInfo, then a "run" command naming tumbler.so or the file itself from
 * a panel, and the fake host's dialog service plays the user. */
#include "applet.h"
#include "host.h"

#include "fake_host.h"
#include "loaded_launcher.h"
#include "module_paths.h"
#include "tumbler_dialog.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

class TumblerThroughLauncher : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(launcher.Loaded());
        launcher.SetStartupInfo(&host.info);
        /* More, then Exit. */
        host.onDialog = [this](DialogItem*, int) {
            return host.dialogs.size() == 1 ? MoreButtonItem : ExitButtonItem;
        };
    }

    /* The dialog went round once and then ended, each showing centred, as
     * laid out, with a new password of the initial settings. */
    void ExpectTheDialogRanItsCourse()
    {
        ASSERT_EQ(host.dialogs.size(), 2u);
        for (const DialogCall& call : host.dialogs) {
            EXPECT_EQ(call.moduleNumber, host.info.ModuleNumber);
            EXPECT_EQ(call.x, -1);
            EXPECT_EQ(call.y, -1);
            EXPECT_EQ(call.width, TumblerLayoutWidth);
            EXPECT_EQ(call.height, TumblerLayoutHeight);
            ExpectFirstShowingItems(call.items);
        }
        EXPECT_NE(std::string(host.dialogs[0].items[PasswordFieldItem].Data),
                  host.dialogs[1].items[PasswordFieldItem].Data);
    }

    FakeHost host;
    LoadedLauncher launcher;
};

TEST_F(TumblerThroughLauncher, RunCommandShowsTheDialogUntilExit)
{
    for (const char* arguments : {"", " more arguments here"}) {
        SCOPED_TRACE(std::string("arguments \"") + arguments + "\"");
        host.dialogs.clear();
        const std::string command = std::string("\"") + tumblerModule + "\"" + arguments;
        EXPECT_EQ(launcher.OpenPlugin(0, command.c_str()), PluginNoPanel);
        ExpectTheDialogRanItsCourse();
    }
}

TEST_F(TumblerThroughLauncher, OpeningTheModuleFromAPanelRunsItToo)
{
    EXPECT_EQ(launcher.OpenFilePlugin(tumblerModule, nullptr, 0), PluginAppletRan);
    ExpectTheDialogRanItsCourse();
}

} // namespace
