/* host_e2e_test.cpp: the console host driven in tmux at 80x25 as a person
 * would drive it: the password dialog, the argument echo, a module opened
 * from the panel, a resize below the dialog's size, control keys, Alt keys, a
 * long paste, and every way the host ends: F10, termination signals, a
 * crashing module. Each run ends with the terminal's modes (stty -g, read in
 * the window before and after the host) as they were before the host
 * started. */
#include "host_session.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

class HostInTmux : public ::testing::Test, public HostSession {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(HostInTmux, PasswordDialogGeneratesKeepsSettingsAndEnds)
{
    Command("run tumbler.so");
    ASSERT_TRUE(See(DialogTitle));
    tmux.WaitFor([](const std::string& s) { return !PasswordOn(s).empty(); }, &screen);
    const std::string first = PasswordOn(screen);
    EXPECT_TRUE(IsLettersAndDigits(first, 8)) << "password \"" << first << "\"\n" << screen;

    /* Enter in the password field presses More: a new password. */
    tmux.Press({"Enter"});
    EXPECT_TRUE(tmux.WaitFor([&](const std::string& s) { return !PasswordOn(s).empty() && PasswordOn(s) != first; },
                             &screen))
        << "the password did not change from " << first << "\n" << screen;
    EXPECT_TRUE(IsLettersAndDigits(PasswordOn(screen), 8)) << screen;

    /* Tab past both buttons to the length field, make it 12, Enter. */
    tmux.Press({"Tab", "Tab", "Tab", "BSpace"});
    tmux.Type("12");
    tmux.Press({"Enter"});
    EXPECT_TRUE(tmux.WaitFor([](const std::string& s) { return PasswordOn(s).size() == 12; }, &screen)) << screen;
    EXPECT_TRUE(IsLettersAndDigits(PasswordOn(screen), 12)) << screen;
    EXPECT_EQ(FieldAfter(screen, LengthLabel), "12") << "the length field keeps 12\n" << screen;

    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo(DialogTitle));
    EXPECT_TRUE(Shows(screen, "tumbler.so") && Shows(screen, "Quit")) << "back on the panel\n" << screen;
    Quit();
}

TEST_F(HostInTmux, TestModuleListsItsPathAndArguments)
{
    Command("run test.so alpha \"b c\"");
    /* The title, not the typed command, which holds "alpha" too. */
    ASSERT_TRUE(See(AppletFolder() + "/test.so"));
    EXPECT_TRUE(HasLine(screen, "alpha")) << screen;
    EXPECT_TRUE(HasLine(screen, "b c")) << screen;
    tmux.Press({"Enter"});
    ASSERT_TRUE(SeeNo("alpha"));
    Quit();
}

TEST_F(HostInTmux, ModuleOpenedFromThePanelShowsTheGreeting)
{
    /* The panel holds "..", test.so, tumbler.so; its mini status line names
     * the current entry. */
    tmux.Press({"Home", "Down"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Lines(s).size() > 20 && Shows(Lines(s)[20], "║test.so "); },
                             &screen))
        << screen;
    tmux.Press({"Enter"});
    ASSERT_TRUE(See("HELLo world!"));
    EXPECT_TRUE(HasLine(screen, "HELLo world!")) << screen;
    EXPECT_TRUE(HasLine(screen, "☺")) << "the 0x01 line is drawn as code page 866 consoles draw it\n" << screen;
    EXPECT_FALSE(Shows(screen, "\x01")) << screen;
    EXPECT_TRUE(Shows(screen, " test ")) << "the title\n" << screen;
    tmux.Press({"Space"});
    ASSERT_TRUE(SeeNo("HELLo world!"));
    Quit();
}

TEST_F(HostInTmux, TooSmallForTheDialogTakesOnlyEscapeAndRedrawsWhenLarger)
{
    Command("run tumbler.so");
    ASSERT_TRUE(See(DialogTitle));
    tmux.WaitFor([](const std::string& s) { return !PasswordOn(s).empty(); }, &screen);
    const std::string password = PasswordOn(screen);
    tmux.Resize(50, 16);
    ASSERT_TRUE(See("The dialog needs 54×18"));
    EXPECT_FALSE(Shows(screen, DialogTitle)) << screen;

    /* Unseen, Enter would press More, a digit would edit a field and Tab
     * move the focus: none of them acts. */
    tmux.Press({"Enter"});
    tmux.Type("7");
    tmux.Press({"Tab", "Enter"});
    tmux.Resize(80, 25);
    ASSERT_TRUE(See(DialogTitle));
    EXPECT_EQ(PasswordOn(screen), password) << screen;
    EXPECT_EQ(FieldAfter(screen, LengthLabel), "8") << screen;
    tmux.Press({"Enter"});
    EXPECT_TRUE(tmux.WaitFor([&](const std::string& s) { return PasswordOn(s).size() == 8 && PasswordOn(s) != password; },
                             &screen))
        << "the focus stayed on the password field, where Enter makes a new one\n" << screen;

    /* Escape acts unseen. */
    tmux.Resize(50, 16);
    ASSERT_TRUE(See("The dialog needs 54×18"));
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("The dialog needs"));
    EXPECT_TRUE(Shows(screen, "Quit")) << "back on the panel\n" << screen;
    tmux.Resize(80, 25);
    Quit();
}

TEST_F(HostInTmux, CommandLineChangesFolderAndExplainsWhatItUnderstands)
{
    Command("hello");
    ASSERT_TRUE(See("Not understood"));
    /* A failed call gives the system's own reason. */
    Command("cd /nonexistent-folder");
    ASSERT_TRUE(See("Cannot open /nonexistent-folder: No such file or directory."));
    Command("cd ..");
    /* "applets" is on the screen before the command runs too: wait for the
     * applets to go. */
    ASSERT_TRUE(SeeNo("tumbler.so"));
    EXPECT_TRUE(Shows(screen, "applets")) << screen;
    Command("cd applets");
    ASSERT_TRUE(See("tumbler.so"));
    /* Up with text walks the history: the last command comes back. */
    tmux.Type("x");
    tmux.Press({"Up"});
    ASSERT_TRUE(See("> cd applets"));
    tmux.Press({"F1"});
    ASSERT_TRUE(See("F10 quits"));
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("F10 quits"));
    Quit();
}

/* The command line's row, without the spaces after it. */
std::string CommandLineRow(const std::string& screen)
{
    const std::vector<std::string> lines = Lines(screen);
    if (lines.size() < 24)
        return "";
    const std::string& row = lines[23];
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

TEST_F(HostInTmux, ControlKeysAreKeysAndNeverEndTheHost)
{
    /* Ctrl-C clears the command line. */
    tmux.Type("run test.so abc");
    ASSERT_TRUE(See("> run test.so abc"));
    tmux.Press({"C-c"});
    ASSERT_TRUE(SeeNo("run test.so abc"));
    EXPECT_TRUE(Shows(screen, "Quit")) << screen;

    /* Ctrl-\ does nothing; the host still takes what is typed after it. */
    tmux.Press({"C-\\"});
    tmux.Type("x");
    ASSERT_TRUE(See("applets> x"));
    tmux.Press({"C-c"});
    ASSERT_TRUE(SeeNo("applets> x"));

    /* In the dialog, neither ends anything: the password stays. */
    Command("run tumbler.so");
    ASSERT_TRUE(See(DialogTitle));
    tmux.WaitFor([](const std::string& s) { return !PasswordOn(s).empty(); }, &screen);
    const std::string password = PasswordOn(screen);
    tmux.Press({"C-c", "C-\\", "BSpace"});
    ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return PasswordOn(s) == password.substr(0, 7); }, &screen))
        << "the dialog took Backspace after the control keys\n" << screen;
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo(DialogTitle));
    Quit();
}

TEST_F(HostInTmux, AltKeyIsOneKeyThatNothingHereUses)
{
    /* On the main screen Alt-x types nothing. */
    tmux.Press({"M-x"});
    tmux.Type("y");
    ASSERT_TRUE(See("applets> y"));
    EXPECT_FALSE(Shows(screen, "applets> xy")) << screen;
    tmux.Press({"C-c"});

    /* In the dialog Alt-x neither cancels nor spills x onto the command
     * line: Enter after it still presses More. */
    Command("run tumbler.so");
    ASSERT_TRUE(See(DialogTitle));
    tmux.WaitFor([](const std::string& s) { return !PasswordOn(s).empty(); }, &screen);
    const std::string password = PasswordOn(screen);
    tmux.Press({"M-x", "Enter"});
    EXPECT_TRUE(tmux.WaitFor(
        [&](const std::string& s) { return Shows(s, DialogTitle) && PasswordOn(s).size() == 8 && PasswordOn(s) != password; },
        &screen))
        << screen;
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo(DialogTitle));
    const std::string row = CommandLineRow(screen);
    EXPECT_EQ(row.substr(row.size() - std::min<size_t>(row.size(), 9)), "/applets>")
        << "the command line stays empty\n" << screen;
    Quit();
}

TEST_F(HostInTmux, PastedLongCommandAppearsWhole)
{
    std::string command = "run test.so ";
    for (int i = 0; command.size() < 10000 - 5; ++i)
        command += static_cast<char>('a' + i % 26);
    command += "@END@";
    ASSERT_EQ(command.size(), 10000u);
    Paste(command);
    ASSERT_TRUE(See("@END@"));
    tmux.Press({"Home"});
    ASSERT_TRUE(See("> run test.so abc"));
    tmux.Press({"Enter"});
    ASSERT_TRUE(See(AppletFolder() + "/test.so"));
    tmux.Press({"Enter"});
    ASSERT_TRUE(SeeNo(AppletFolder() + "/test.so"));
    Quit();
}

TEST(HostSuspends, OnCtrlZWithTheTerminalGivenBackUntilFg)
{
    /* An interactive shell with job control in the window, as a user has. */
    char folder[] = "/tmp/host-suspend.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string records = folder;
    TmuxSession tmux;
    std::string screen;
    std::string error;
    ASSERT_TRUE(tmux.Start(AppletFolder(), {"/bin/bash", "--norc", "--noprofile", "-i"}, 80, 25, &error)) << error;
    tmux.Type("PS1='ready> '");
    tmux.Press({"Enter"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "ready> "); }, &screen)) << screen;
    tmux.Type("stty -g > " + records + "/before; " + HOST_PROGRAM);
    tmux.Press({"Enter"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "tumbler.so") && Shows(s, "Quit"); }, &screen))
        << screen;
    tmux.Type("run test.so");
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "applets> run test.so"); }, &screen)) << screen;
    EXPECT_EQ(ScreenModes(tmux), "111") << "the cursor on the command line";
    /* The help hides the cursor, which must show again whenever the
     * terminal is given back. */
    tmux.Press({"F1"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "Ctrl-Z suspends"); }, &screen)) << screen;
    EXPECT_EQ(ScreenModes(tmux), "101") << "the cursor hidden under the help\n" << screen;

    tmux.Press({"C-z"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "Stopped"); }, &screen)) << screen;
    EXPECT_EQ(ScreenModes(tmux), NormalScreenModes) << "while suspended\n" << screen;
    tmux.Type("stty -g > " + records + "/during; fg");
    tmux.Press({"Enter"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "Ctrl-Z suspends"); }, &screen))
        << "back, with the help\n" << screen;
    EXPECT_EQ(ScreenModes(tmux), "101") << "the alternate screen again, the cursor hidden";
    tmux.Press({"Escape"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "applets> run test.so") && Shows(s, "Quit"); },
                             &screen))
        << "the help closed, with the command line as it was\n" << screen;
    EXPECT_EQ(ScreenModes(tmux), "111") << "the cursor shown again";

    tmux.Press({"F10"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "ready> "); }, &screen)) << screen;
    tmux.Type("echo status $?; stty -g > " + records + "/after");
    tmux.Press({"Enter"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "status 0"); }, &screen)) << screen;
    EXPECT_EQ(ScreenModes(tmux), NormalScreenModes);
    tmux.WaitFor([&](const std::string&) { return !ReadFile(records + "/after").empty(); }, &screen);
    const std::string before = ReadFile(records + "/before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(ReadFile(records + "/during"), before);
    EXPECT_EQ(ReadFile(records + "/after"), before);
    for (const char* name : {"before", "during", "after"})
        remove((records + "/" + name).c_str());
    rmdir(folder);
}

TEST(HostEnds, OnTerminationSignalsWithTheTerminalGivenBack)
{
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        HostSession host;
        ASSERT_TRUE(host.Start());
        /* The signal comes while an applet's dialog waits for a key. */
        host.Command("run tumbler.so");
        ASSERT_TRUE(host.See(DialogTitle));
        ASSERT_EQ(kill(host.HostProcess(), c.signal), 0);
        EXPECT_EQ(host.Ended(), c.status) << host.Errors();
    }
}

TEST(HostEnds, WhenAModuleRunInsideItCrashesOrExitsWithTheTerminalGivenBack)
{
    const struct {
        const char* how;
        int status;
        const char* report;
    } cases[] = {
        {"null", 128 + SIGSEGV, "applet-host: SIGSEGV (invalid memory access) while the plug-in ran"},
        {"abort", 128 + SIGABRT, "applet-host: SIGABRT (aborted) while the plug-in ran"},
        {"exit", 5, "applet-host: the process was ended by exit() while the plug-in ran"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HostSession host;
        HostLaunch inside;
        inside.arguments = {"--in-process"};
        ASSERT_TRUE(host.Start(inside));
        const std::string command = std::string("run ") + MISBEHAVING_MODULE + " " + c.how;
        host.Command(command);
        EXPECT_EQ(host.Ended(), c.status) << host.Errors();
        const std::string errors = host.Errors();
        EXPECT_TRUE(Shows(errors, c.report)) << errors;
        EXPECT_TRUE(Shows(errors, "\"" + command + "\"")) << "the module and what it was given\n" << errors;
    }
}

/* ---- Start-up without tmux ------------------------------------------------ */

/* Runs the host with its standard input from /dev/null and its output into a
 * pipe: not a terminal. */
ProgramResult RunWithoutTerminal(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {HOST_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, environ, true);
}

TEST(HostStart, RefusesWhatItCannotRunOnWithAClearMessage)
{
    const std::string testModule = AppletFolder() + "/test.so";
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{}, 2, "applet-host: standard input and output must be a terminal\n"},
        {{"--plugin", "/nonexistent/launcher.so"}, 1, "applet-host: cannot load the plug-in: "},
        {{"--plugin", testModule}, 1, "the plug-in has no entry point SetStartupInfo\n"},
        {{"--colour"}, 2, "usage: applet-host [--plugin PATH]"},
    };
    for (const auto& c : cases) {
        const ProgramResult outcome = RunWithoutTerminal(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_TRUE(Shows(outcome.output, c.message)) << outcome.output;
        EXPECT_EQ(outcome.output.find('\x1b'), std::string::npos) << "no terminal control codes";
    }
}

TEST(HostStart, VersionNamesTheProjectAndItsVersion)
{
    const std::string program = HOST_PROGRAM;
    const std::string name = program.substr(program.rfind('/') + 1);
    const ProgramResult outcome = RunWithoutTerminal({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, name + " (applet_launcher) " + HOST_VERSION + "\n");
}

} // namespace
