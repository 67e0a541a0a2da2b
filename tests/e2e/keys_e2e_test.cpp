/* keys_e2e_test.cpp: the keys of the host in tmux as a person presses them:
 * the command line's editing keys, Esc and a digit for F1 and F10, a terminal
 * without F10 and one that cannot place the cursor, the dialog's key bar
 * following the focus, Space on a button, and copying an edit field to the
 * terminal's clipboard. */
#include "host_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class KeysInTmux : public ::testing::Test, public HostSession {
protected:
    /* The command line's text after its prompt, or "" for an empty line. */
    std::string CommandLineText()
    {
        const std::vector<std::string> lines = Lines(tmux.Screen());
        if (lines.size() < 24)
            return "?";
        /* tmux drops the spaces at a row's end, the prompt's own included. */
        const std::string row = lines[23] + " ";
        const size_t prompt = row.find("> ");
        const std::string text = prompt == std::string::npos ? row : row.substr(prompt + 2);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    /* Waits until the command line holds text. */
    bool LineIs(const std::string& text)
    {
        const bool reached = tmux.WaitFor([&](const std::string&) { return CommandLineText() == text; }, &screen);
        EXPECT_TRUE(reached) << "the command line is \"" << CommandLineText() << "\", not \"" << text << "\"";
        return reached;
    }

    /* The last row. */
    std::string KeyBar()
    {
        const std::vector<std::string> lines = Lines(tmux.Screen());
        return lines.size() < 25 ? "" : lines[24];
    }

    bool KeyBarShows(const std::string& text)
    {
        const bool shown = tmux.WaitFor([&](const std::string&) { return Shows(KeyBar(), text); }, &screen);
        EXPECT_TRUE(shown) << "the key bar is \"" << KeyBar() << "\", without \"" << text << "\"";
        return shown;
    }

    void OpenPasswordDialog()
    {
        Command("run tumbler.so");
        ASSERT_TRUE(See(DialogTitle));
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return !PasswordOn(s).empty(); }, &screen));
    }

    std::string Clipboard() { return tmux.Run({"show-buffer"}).output; }
};

TEST_F(KeysInTmux, CommandLineEditingKeys)
{
    ASSERT_TRUE(Start());
    tmux.Type("run test.so alpha beta");
    ASSERT_TRUE(LineIs("run test.so alpha beta"));
    tmux.Press({"C-w"});
    ASSERT_TRUE(LineIs("run test.so alpha"));
    /* Ctrl-Backspace, as a terminal whose Backspace sends DEL sends it. */
    tmux.Press({"C-h"});
    ASSERT_TRUE(LineIs("run test.so"));
    tmux.Press({"Home", "Right", "Right", "C-k"});
    ASSERT_TRUE(LineIs("ru"));
    tmux.Press({"Escape"});
    ASSERT_TRUE(LineIs(""));
    tmux.Type("xyz");
    ASSERT_TRUE(LineIs("xyz"));
    tmux.Press({"C-y"});
    ASSERT_TRUE(LineIs(""));
    /* Esc that emptied a line leaves the next digit a digit. Each key waits
     * for the screen to show the one before: a slow host would otherwise read
     * Esc and the digit together, as one Alt+digit. */
    tmux.Type("a");
    ASSERT_TRUE(LineIs("a"));
    tmux.Press({"Escape"});
    ASSERT_TRUE(LineIs(""));
    tmux.Type("0");
    ASSERT_TRUE(LineIs("0"));
    tmux.Press({"C-c"});
    ASSERT_TRUE(LineIs(""));
    Command("run");
    ASSERT_TRUE(See("Nothing ran: a module name is missing after \"run\"."));
    Quit();
}

TEST_F(KeysInTmux, EscAndADigitActAsFunctionKeys)
{
    ASSERT_TRUE(Start());
    /* Typed slowly: Esc acts at once (on an empty line, nothing), then 1.
     * The pause only keeps the two keys apart, as a person's are. */
    tmux.Press({"Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tmux.Type("1");
    ASSERT_TRUE(See("F10 quits"));
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("F10 quits"));
    /* Typed at once, as a terminal sends Alt-1. */
    tmux.Press({"Escape", "1"});
    ASSERT_TRUE(See("F10 quits"));
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("F10 quits"));
    EXPECT_EQ(CommandLineText(), "") << "no digit was typed";
    tmux.Press({"Escape"});
    ASSERT_TRUE(LineIs(""));
    tmux.Type("0");
    EXPECT_EQ(Ended(), 0) << Errors();
}

TEST_F(KeysInTmux, WithoutF10TheKeyBarNamesEscAndADigit)
{
    HostLaunch how;
    how.environment = {"TERM=ansi"};
    ASSERT_TRUE(Start(how));
    ASSERT_TRUE(KeyBarShows("Esc 1 Help  Esc 0 Quit"));
    tmux.Press({"Escape", "0"});
    EXPECT_EQ(Ended(), 0) << Errors();
}

TEST_F(KeysInTmux, ATerminalThatCannotPlaceTheCursorIsRefused)
{
    HostLaunch how;
    how.environment = {"TERM=dumb"};
    how.waitForPanel = false;
    ASSERT_TRUE(Start(how));
    EXPECT_EQ(Ended(), 2);
    EXPECT_EQ(Errors(),
              "applet-host: the terminal TERM=dumb cannot place the cursor; run the host in a full-screen terminal "
              "(TERM=xterm-256color, say)\n");
}

TEST_F(KeysInTmux, DialogKeyBarFollowsTheFocusAndSpacePressesAButton)
{
    ASSERT_TRUE(Start());
    OpenPasswordDialog();
    ASSERT_TRUE(KeyBarShows("Tab Next  Bksp Delete  ^C Copy  Esc Cancel"));
    tmux.Press({"Tab"});
    ASSERT_TRUE(KeyBarShows("Tab Next  Enter Press  Space Press  Esc Cancel"));
    /* Space on More makes a new password; the dialog stays. */
    const std::string password = PasswordOn(screen);
    tmux.Press({"Space"});
    ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return PasswordOn(s).size() == 8 && PasswordOn(s) != password; },
                             &screen))
        << screen;
    /* The focus is back in the password field: back past the symbols field
     * to the Digits check box, then a radio button. */
    tmux.Press({"BTab", "BTab"});
    ASSERT_TRUE(KeyBarShows("Tab Next  Space Check  Esc Cancel"));
    tmux.Press({"BTab"});
    ASSERT_TRUE(KeyBarShows("Tab Next  Space Choose  Esc Cancel"));
    /* Space on Exit ends the applet. */
    tmux.Press({"Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(KeyBarShows("Space Press"));
    tmux.Press({"Space"});
    ASSERT_TRUE(SeeNo(DialogTitle));
    Quit();
}

TEST_F(KeysInTmux, CopyPutsAWholeFieldOnTheClipboard)
{
    ASSERT_TRUE(Start());
    OpenPasswordDialog();
    tmux.Press({"C-c"});
    ASSERT_TRUE(See("Copied 8 characters to the clipboard."));
    EXPECT_EQ(Clipboard(), PasswordOn(screen));

    /* A 45-character password is longer than its field: copied whole. */
    tmux.Press({"Tab", "Tab", "Tab", "BSpace"});
    tmux.Type("45");
    tmux.Press({"C-IC"});
    ASSERT_TRUE(See("Copied 2 characters to the clipboard."));
    EXPECT_EQ(Clipboard(), "45");
    /* Enter makes the password; the focus comes back to its field, which
     * shows the password's end. */
    tmux.Press({"Enter"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return PasswordOn(s).size() > 30; }, &screen)) << screen;
    tmux.Press({"C-c"});
    ASSERT_TRUE(See("Copied 45 characters to the clipboard."));
    const std::string copied = Clipboard();
    const std::string shown = PasswordOn(screen);
    EXPECT_TRUE(IsLettersAndDigits(copied, 45)) << copied;
    ASSERT_LT(shown.size(), copied.size());
    EXPECT_EQ(copied.substr(copied.size() - shown.size()), shown) << screen;

    /* On the main screen Ctrl-C only empties the command line. */
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo(DialogTitle));
    tmux.Type("abc");
    ASSERT_TRUE(LineIs("abc"));
    tmux.Press({"C-c"});
    ASSERT_TRUE(LineIs(""));
    Quit();
}

} // namespace
