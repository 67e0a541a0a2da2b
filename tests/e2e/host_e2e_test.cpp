/* host_e2e_test.cpp: the console host driven in tmux at 80x25 as a person
 * would drive it: the password dialog, the argument echo, a module opened
 * from the panel, a resize below the dialog's size, and how the host starts
 * and ends. */
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char DialogTitle[] = "Генератор паролей";
const char PasswordLabel[] = "Пароль";
const char LengthLabel[] = "Длина пароля (1-511)";

std::vector<std::string> Lines(const std::string& screen)
{
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/* The text of an edit field: the word after its label, or "" when the
 * dialog is not on the screen. */
std::string FieldAfter(const std::string& screen, const std::string& label)
{
    for (const std::string& line : Lines(screen)) {
        const size_t at = line.find(label);
        if (at == std::string::npos)
            continue;
        size_t start = line.find_first_not_of(' ', at + label.size());
        if (start == std::string::npos)
            return "";
        return line.substr(start, line.find(' ', start) - start);
    }
    return "";
}

std::string PasswordOn(const std::string& screen)
{
    return FieldAfter(screen, PasswordLabel);
}

bool IsLettersAndDigits(const std::string& text, size_t length)
{
    if (text.size() != length)
        return false;
    for (char c : text) {
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

/* True when some line, without the frame and the spaces around it, is text. */
bool HasLine(const std::string& screen, const std::string& text)
{
    for (const std::string& framed : Lines(screen)) {
        /* Both frame characters take three bytes in UTF-8. */
        std::string line;
        for (size_t at = 0; at < framed.size();) {
            const bool frame = framed.compare(at, 3, "║") == 0 || framed.compare(at, 3, "│") == 0;
            line += frame ? ' ' : framed[at];
            at += frame ? 3 : 1;
        }
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.substr(first, line.find_last_not_of(' ') - first + 1) == text)
            return true;
    }
    return false;
}

std::string AppletFolder()
{
    char resolved[PATH_MAX];
    return realpath(APPLET_FOLDER, resolved) != nullptr ? resolved : APPLET_FOLDER;
}

class HostInTmux : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(tmux.Start(AppletFolder(), {HOST_PROGRAM}, 80, 25, &error)) << error;
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "tumbler.so") && Shows(s, "Quit"); },
                                 &screen))
            << "the host did not show its panel:\n" << screen;
    }

    /* Waits until the screen holds text; the test fails with the screen
     * otherwise. */
    bool See(const std::string& text)
    {
        const bool seen = tmux.WaitFor([&](const std::string& s) { return Shows(s, text); }, &screen);
        EXPECT_TRUE(seen) << "never shown: " << text << "\n" << screen;
        return seen;
    }

    bool SeeNo(const std::string& text)
    {
        const bool gone = tmux.WaitFor([&](const std::string& s) { return !Shows(s, text); }, &screen);
        EXPECT_TRUE(gone) << "still shown: " << text << "\n" << screen;
        return gone;
    }

    void Command(const std::string& text)
    {
        tmux.Type(text);
        tmux.Press({"Enter"});
    }

    /* F10, and the host ends with status 0. */
    void Quit()
    {
        tmux.Press({"F10"});
        int status = -1;
        ASSERT_TRUE(tmux.WaitForExit(&status)) << tmux.Screen();
        EXPECT_EQ(status, 0) << tmux.Screen();
    }

    TmuxSession tmux;
    std::string screen;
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
    /* The panel holds "..", test.so, tumbler.so; its bottom edge names the
     * current entry. */
    tmux.Press({"Home", "Down"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Lines(s).size() > 21 && Shows(Lines(s)[21], " test.so "); },
                             &screen))
        << screen;
    tmux.Press({"Enter"});
    ASSERT_TRUE(See("HELLo world!"));
    EXPECT_TRUE(HasLine(screen, "HELLo world!")) << screen;
    EXPECT_TRUE(HasLine(screen, "\u2401")) << "the 0x01 line is drawn visibly\n" << screen;
    EXPECT_FALSE(Shows(screen, "\x01")) << screen;
    EXPECT_TRUE(Shows(screen, " test ")) << "the title\n" << screen;
    tmux.Press({"Space"});
    ASSERT_TRUE(SeeNo("HELLo world!"));
    Quit();
}

TEST_F(HostInTmux, TooSmallForTheDialogSaysSoAndRedrawsWhenLarger)
{
    Command("run tumbler.so");
    ASSERT_TRUE(See(DialogTitle));
    tmux.Resize(50, 16);
    ASSERT_TRUE(See("The dialog needs 54×18"));
    EXPECT_FALSE(Shows(screen, DialogTitle)) << screen;
    tmux.Resize(80, 25);
    ASSERT_TRUE(See(DialogTitle));
    EXPECT_TRUE(IsLettersAndDigits(PasswordOn(screen), 8)) << screen;
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo(DialogTitle));
    Quit();
}

TEST_F(HostInTmux, CommandLineChangesFolderAndExplainsWhatItUnderstands)
{
    Command("hello");
    ASSERT_TRUE(See("Not understood"));
    Command("cd ..");
    ASSERT_TRUE(See("applets"));
    EXPECT_FALSE(Shows(screen, "tumbler.so")) << screen;
    Command("cd applets");
    ASSERT_TRUE(See("tumbler.so"));
    /* Up with text walks the history: the last command comes back. */
    tmux.Type("x");
    tmux.Press({"Up"});
    ASSERT_TRUE(See("> cd applets"));
    tmux.Press({"F1"});
    ASSERT_TRUE(See("F10 quits."));
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("F10 quits."));
    Quit();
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
        {{}, 2, "host: standard input and output must be a terminal\n"},
        {{"--plugin", "/nonexistent/launcher.so"}, 1, "host: cannot load the plug-in: "},
        {{"--plugin", testModule}, 1, "the plug-in has no entry point SetStartupInfo\n"},
        {{"--colour"}, 2, "usage: host [--plugin PATH]"},
    };
    for (const auto& c : cases) {
        const ProgramResult outcome = RunWithoutTerminal(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_TRUE(Shows(outcome.output, c.message)) << outcome.output;
        EXPECT_EQ(outcome.output.find('\x1b'), std::string::npos) << "no terminal control codes";
    }
}

} // namespace
