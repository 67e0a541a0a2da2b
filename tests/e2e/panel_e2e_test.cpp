/* panel_e2e_test.cpp: the file panel and the host's texts in tmux: columns,
 * order and marks, names cut with "…", the mini status line, scrolling a
 * line at a time past either edge, Ctrl-R, a folder removed behind the
 * host's back; a message (the help) longer and
 * wider than the screen, a long status line, and the too-small notice broken
 * only between words. */
#include "host_session.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/* A name longer than the panel's name column, shorter than its mini status
 * line. */
const std::string LongName = "a-file-whose-name-is-longer-than-the-name-column-of-it.txt";

class PanelInTmux : public ::testing::Test, public HostSession {
protected:
    void SetUp() override
    {
        fs::create_directories(root_ / "sub" / "inner");
        std::ofstream(root_ / "data.txt") << "12345";
        std::ofstream(root_ / "tool.sh") << "#!/bin/sh\n";
        fs::permissions(root_ / "tool.sh", fs::perms::owner_all);
        std::ofstream(root_ / LongName);
        fs::create_symlink("data.txt", root_ / "link");
        fs::create_symlink("nowhere", root_ / "broken");
        const struct utimbuf when = {Modified, Modified};
        ASSERT_EQ(utime((root_ / "data.txt").c_str(), &when), 0);
        HostLaunch how;
        how.folder = root_.string();
        ASSERT_TRUE(Start(how));
    }

    /* The panel's row of the entry named name, or "". */
    std::string RowOf(const std::string& name)
    {
        const std::vector<std::string> lines = Lines(screen);
        for (size_t i = 1; i + 1 < lines.size() && i < 19; ++i) {
            if (Shows(lines[i], name))
                return lines[i];
        }
        return "";
    }

    /* The mini status line's text. */
    std::string MiniStatus()
    {
        const std::vector<std::string> lines = Lines(tmux.Screen());
        return lines.size() > 20 ? lines[20] : "";
    }

    bool MiniStatusShows(const std::string& text)
    {
        const bool shown = tmux.WaitFor([&](const std::string&) { return Shows(MiniStatus(), text); }, &screen);
        EXPECT_TRUE(shown) << "the mini status line is \"" << MiniStatus() << "\", without \"" << text << "\"";
        return shown;
    }

    static constexpr time_t Modified = 1577934240; /* 2020-01-02 03:04 UTC */

    /* The date column as the host shows it, in this machine's local time. */
    static std::string DateText()
    {
        struct tm local;
        localtime_r(&Modified, &local);
        char text[32];
        strftime(text, sizeof text, "%d.%m.%y %H:%M", &local);
        return text;
    }

    const TempFolder temp_{"panel"};
    const fs::path root_ = temp_.path();
};

TEST_F(PanelInTmux, ColumnsOrderAndMarks)
{
    ASSERT_TRUE(See("<BROKEN>"));
    /* Folders first, then files, each by name. */
    const std::vector<std::string> order = {" .. ", " sub ", " a-file", "!broken", " data.txt", "@link", "*tool.sh"};
    const std::vector<std::string> lines = Lines(screen);
    ASSERT_GT(lines.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_TRUE(Shows(lines[i + 1], "║" + order[i])) << "row " << i + 1 << ": " << lines[i + 1];

    EXPECT_TRUE(Shows(RowOf(".."), "<UP>")) << screen;
    EXPECT_TRUE(Shows(RowOf("sub"), "<DIR>")) << screen;
    EXPECT_TRUE(Shows(RowOf("data.txt"), "│       5│" + DateText() + "║")) << screen;
    EXPECT_TRUE(Shows(RowOf("link"), "│       5│")) << "a link shows its target's size\n" << screen;
    EXPECT_TRUE(Shows(RowOf("broken"), "<BROKEN>")) << screen;
    EXPECT_TRUE(Shows(RowOf("a-file"), LongName.substr(0, 52) + "…│")) << "cut with a mark\n" << screen;
    for (const std::string& line : lines)
        EXPECT_FALSE(Shows(line, LongName)) << "the whole long name fits no row\n" << screen;
}

TEST_F(PanelInTmux, MiniStatusNamesTheEntryUnderTheCursor)
{
    tmux.Press({"Down", "Down"});
    ASSERT_TRUE(MiniStatusShows(LongName + "  0  "));
    tmux.Press({"Down"});
    ASSERT_TRUE(MiniStatusShows("broken -> nowhere  dangling link"));
    tmux.Press({"Down"});
    ASSERT_TRUE(MiniStatusShows("data.txt  5  " + DateText()));
    tmux.Press({"Down"});
    ASSERT_TRUE(MiniStatusShows("link -> data.txt  5  " + DateText()));
    Quit();
}

TEST_F(PanelInTmux, CtrlRReadsTheFolderAgainKeepingTheCursor)
{
    tmux.Press({"End", "Up"});
    ASSERT_TRUE(MiniStatusShows("link -> data.txt"));
    std::ofstream(root_ / "added.txt") << "x";
    fs::remove(root_ / "data.txt");
    tmux.Press({"C-r"});
    ASSERT_TRUE(See("added.txt"));
    EXPECT_FALSE(Shows(RowOf("data.txt"), "data.txt")) << screen;
    EXPECT_TRUE(MiniStatusShows("link -> data.txt  dangling link")) << "the cursor stays on link";
    EXPECT_TRUE(Shows(RowOf("link"), "!link")) << "now dangling\n" << screen;
    Quit();
}

TEST_F(PanelInTmux, ARemovedFolderLeadsToTheNearestExistingParent)
{
    Command("cd sub/inner");
    ASSERT_TRUE(See("inner>"));
    fs::remove_all(root_ / "sub");
    tmux.Press({"Down"});
    ASSERT_TRUE(See("Now in " + root_.string() + ": " + root_.string() + "/sub/inner was removed."));
    ASSERT_TRUE(See("data.txt"));
    EXPECT_FALSE(Shows(screen, "inner>")) << screen;
    Quit();
}

TEST_F(PanelInTmux, LongMessageScrollsAndCutsWithinTheScreen)
{
    /* The help, 18 lines up to 66 characters wide, on a screen of 50x15. */
    tmux.Resize(50, 15);
    ASSERT_TRUE(See("Quit"));
    tmux.Press({"F1"});
    ASSERT_TRUE(See("Type a command"));
    EXPECT_TRUE(HasLine(screen, "…")) << "the last row shown says more follows\n" << screen;
    EXPECT_TRUE(Shows(screen, "runs an applet: run tumble… ║")) << "a wide line is cut\n" << screen;
    EXPECT_FALSE(Shows(screen, "F1 shows this help")) << screen;
    const std::vector<std::string> lines = Lines(screen);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_TRUE(Shows(lines[0], "╔")) << "the frame's top on the first row\n" << screen;
    EXPECT_TRUE(Shows(lines[13], "╚")) << "its bottom above the key bar\n" << screen;
    EXPECT_TRUE(Shows(lines[14], "Scroll")) << screen;

    for (int i = 0; i < 20; ++i)
        tmux.Press({"Down"});
    ASSERT_TRUE(See("F1 shows this help"));
    EXPECT_FALSE(Shows(screen, "Type a command")) << screen;
    tmux.Press({"Up"});
    ASSERT_TRUE(SeeNo("F1 shows this help"));
    tmux.Press({"Enter"});
    ASSERT_TRUE(SeeNo("Keys"));
    tmux.Resize(80, 25);
    Quit();
}

TEST_F(PanelInTmux, LongStatusIsCutAtAWordAndTheTooSmallNoticeBreaksNoWord)
{
    const std::string name = "no-such-module-by-a-rather-long-name.so";
    Command("run " + name + " with some words");
    ASSERT_TRUE(See("Nothing was shown"));
    const std::string full = "Nothing was shown for \"run " + name +
                             " with some words\": no such file.";
    std::string status = Lines(screen)[22];
    status = status.substr(0, status.find_last_not_of(' ') + 1);
    ASSERT_GE(status.size(), 4u);
    ASSERT_EQ(status.substr(status.size() - 3), "…") << status;
    const std::string kept = status.substr(0, status.size() - 3);
    EXPECT_EQ(full.compare(0, kept.size() + 1, kept + " "), 0) << "cut after a whole word: " << status;

    Command("run " + AppletFolder() + "/tumbler.so");
    ASSERT_TRUE(See(DialogTitle));
    tmux.Resize(24, 12);
    ASSERT_TRUE(See("Enlarge"));
    std::istringstream words("The dialog needs 54×18 cells with its key bar; this terminal has 24×12. Enlarge it, or "
                             "press Esc to cancel.");
    for (std::string word; words >> word;)
        EXPECT_TRUE(Shows(screen, word)) << word << " is broken\n" << screen;
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("Enlarge"));
    tmux.Resize(80, 25);
    Quit();
}

/* Scrolling a line at a time past either edge of the panel. With a terminal
 * that has back-colour erase (xterm) the host moves the rows that stay with
 * the terminal's scrolling region and curses draws only what changed; with
 * one without (tmux's own) curses does it all. Either way every row must
 * show its entry, and only the cursor's row the cursor's bar (a cyan
 * background). */
class ScrollingInTmux : public ::testing::TestWithParam<const char*>, public HostSession {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 40; ++i)
            std::ofstream(root_ / Name(i));
        HostLaunch how;
        how.folder = root_.string();
        how.environment = {std::string("TERM=") + GetParam()};
        ASSERT_TRUE(Start(how));
    }

    /* Entry i + 1, after "..". */
    static std::string Name(int i) { return "n" + std::to_string(10 + i) + ".txt"; }

    static constexpr int Rows = 18; /* the entries an 80x25 screen shows */

    /* Waits until the mini status line names the entry, then checks the rows. */
    void ExpectRows(int current, int first, int barRow)
    {
        ASSERT_TRUE(tmux.WaitFor(
            [&](const std::string& s) {
                const std::vector<std::string> lines = Lines(s);
                return lines.size() > 20 && Shows(lines[20], Name(current));
            },
            &screen))
            << screen;
        const std::vector<std::string> lines = Lines(tmux.Run({"capture-pane", "-e", "-p"}).output);
        ASSERT_GT(lines.size(), static_cast<size_t>(Rows));
        for (int row = 0; row < Rows; ++row) {
            const std::string& line = lines[static_cast<size_t>(row + 1)];
            EXPECT_TRUE(Shows(line, Name(first + row))) << "row " << row + 1 << ": " << line;
            EXPECT_EQ(line.find("46m") != std::string::npos, row == barRow) << "the bar, row " << row + 1 << ": " << line;
        }
    }

    const TempFolder temp_{"scrolling"};
    const fs::path root_ = temp_.path();
};

TEST_P(ScrollingInTmux, EveryRowShowsItsEntryAndOnlyTheCursorsRowTheBar)
{
    /* 25 presses of Down put the cursor on n34, seven lines past the first
     * page's last row. */
    for (int i = 0; i < 25; ++i)
        tmux.Press({"Down"});
    ExpectRows(24, 7, Rows - 1);
    /* 22 presses of Up: n12, two lines past the first row shown. */
    for (int i = 0; i < 22; ++i)
        tmux.Press({"Up"});
    ExpectRows(2, 2, 0);
    Quit();
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScrollingInTmux, ::testing::Values("xterm-256color", "tmux-256color"));

} // namespace
