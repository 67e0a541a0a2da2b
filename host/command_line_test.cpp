/* command_line_test.cpp: reading commands, editing the line and walking the
 * history. */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <locale.h>

namespace {

TEST(ParseCommand, RecognisesThePrefixCdAndTheRest)
{
    // Each case gives a line as typed, the kind it must read as with the prefix "run", and the
    // argument expected.
    const struct {
        const wchar_t* text;
        CommandKind kind;
        const wchar_t* argument;
    } cases[] = {
        {L"run tumbler.so", CommandKind::Plugin, L"tumbler.so"},
        {L"run:tumbler.so a b", CommandKind::Plugin, L"tumbler.so a b"},
        {L"run test.so alpha \"b c\"", CommandKind::Plugin, L"test.so alpha \"b c\""},
        {L"  RUN  x ", CommandKind::Plugin, L" x "},
        {L"run", CommandKind::Plugin, L""},
        {L"run:", CommandKind::Plugin, L""},
        {L"running", CommandKind::Unknown, L""},
        {L"ru n", CommandKind::Unknown, L""},
        {L"tumbler.so", CommandKind::Unknown, L""},
        {L"cd ..", CommandKind::ChangeFolder, L".."},
        {L"CD  /tmp/a b  ", CommandKind::ChangeFolder, L"/tmp/a b"},
        {L"cd", CommandKind::ChangeFolder, L""},
        {L"cd:x", CommandKind::Unknown, L""},
        {L"cdrom", CommandKind::Unknown, L""},
        {L"", CommandKind::Empty, L""},
        {L"   ", CommandKind::Empty, L""},
    };
    for (const auto& c : cases) {
        const Command command = ParseCommand(c.text, L"run");
        EXPECT_EQ(command.kind, c.kind) << "\"" << testing::PrintToString(std::wstring(c.text)) << "\"";
        EXPECT_EQ(command.argument, c.argument) << testing::PrintToString(std::wstring(c.text));
    }
}

// The line is built key by key through CommandLineType, so the cursor ends after the last
// character as it would after typing.
CommandLine Typed(const std::wstring& text)
{
    CommandLine line;
    for (wchar_t c : text)
        CommandLineType(line, c);
    return line;
}

TEST(CommandLine, EditingKeys)
{
    // Home then Delete removes the 'r', and the 'R' typed at index 0 leaves "Run x" with the
    // cursor at 1.
    CommandLine line = Typed(L"run x");
    CommandLineAct(line, LineAction::Home);
    CommandLineAct(line, LineAction::Delete);
    CommandLineType(line, L'R');
    EXPECT_EQ(line.text, L"Run x");
    CommandLineAct(line, LineAction::End);
    CommandLineAct(line, LineAction::Backspace);
    // End then Backspace leaves "Run " with the cursor at 4. Left moves it to 3, so 'У' goes
    // before the space and the cursor ends at 4.
    CommandLineAct(line, LineAction::Left);
    CommandLineType(line, L'У');
    EXPECT_EQ(line.text, L"RunУ ");
    EXPECT_EQ(line.cursor, 4u);
    CommandLineAct(line, LineAction::Home);
    // At the start of the line Backspace and Left change nothing, and the cursor stays at 0.
    CommandLineAct(line, LineAction::Backspace);
    CommandLineAct(line, LineAction::Left);
    EXPECT_EQ(line.cursor, 0u);
    CommandLineAct(line, LineAction::End);
    // At the end of the line Delete and Right change nothing, and the cursor stays at 5.
    CommandLineAct(line, LineAction::Delete);
    CommandLineAct(line, LineAction::Right);
    EXPECT_EQ(line.text, L"RunУ ");
    EXPECT_EQ(line.cursor, 5u);
}

TEST(CommandLine, DeletingToTheEndAndTheWordLeft)
{
    const struct {
        const wchar_t* text;
        size_t cursor;
        LineAction key;
        const wchar_t* after;
        size_t cursorAfter;
    } cases[] = {
        {L"run test.so a", 13, LineAction::DeleteWordLeft, L"run test.so ", 12},
        {L"run test.so  ", 13, LineAction::DeleteWordLeft, L"run ", 4},
        {L"run test.so a", 8, LineAction::DeleteWordLeft, L"run .so a", 4},
        {L"run", 0, LineAction::DeleteWordLeft, L"run", 0},
        {L"  ", 2, LineAction::DeleteWordLeft, L"", 0},
        {L"run test.so a", 4, LineAction::DeleteToEnd, L"run ", 4},
        {L"run", 3, LineAction::DeleteToEnd, L"run", 3},
        {L"run", 0, LineAction::DeleteToEnd, L"", 0},
    };
    // Each case sets the cursor by hand after typing, then applies one key. For example, "run
    // test.so a" with the cursor at 8, between "test" and ".so", loses "test" and leaves "run .so
    // a".
    for (const auto& c : cases) {
        CommandLine line = Typed(c.text);
        line.cursor = c.cursor;
        CommandLineAct(line, c.key);
        EXPECT_EQ(line.text, c.after) << testing::PrintToString(std::wstring(c.text)) << " at " << c.cursor;
        EXPECT_EQ(line.cursor, c.cursorAfter) << testing::PrintToString(std::wstring(c.text)) << " at " << c.cursor;
    }
}

TEST(CommandLine, HistoryWalksBackAndReturnsToTheDraft)
{
    CommandLine line;
    // The repeated "cd .." and the line of spaces are taken and returned like any line, but
    // neither joins the history.
    for (const wchar_t* command : {L"run a", L"cd ..", L"cd ..", L"   ", L"run b"}) {
        for (const wchar_t* c = command; *c != L'\0'; ++c)
            CommandLineType(line, *c);
        EXPECT_EQ(CommandLineTake(line), command);
        EXPECT_TRUE(line.text.empty());
    }
    EXPECT_EQ(line.history, (std::vector<std::wstring>{L"run a", L"cd ..", L"run b"}))
        << "blank lines and repeats stay out";

    // The typed "r" becomes the draft on the first Older and comes back after the newest entry.
    CommandLineType(line, L'r');
    const struct {
        LineAction key;
        const wchar_t* text;
    } walk[] = {
        {LineAction::Older, L"run b"}, {LineAction::Older, L"cd .."}, {LineAction::Older, L"run a"},
        {LineAction::Older, L"run a"}, {LineAction::Newer, L"cd .."}, {LineAction::Newer, L"run b"},
        {LineAction::Newer, L"r"},     {LineAction::Newer, L"r"},
    };
    // The fourth Older stays on the oldest entry, and the last Newer stays on the draft. Every
    // step puts the cursor at the end.
    for (const auto& step : walk) {
        CommandLineAct(line, step.key);
        EXPECT_EQ(line.text, step.text);
        EXPECT_EQ(line.cursor, line.text.size());
    }
}

TEST(CommandLine, ClearEmptiesTheLineAndLeavesTheHistoryWalk)
{
    CommandLine line;
    for (const wchar_t* command : {L"run a", L"run b"}) {
        for (const wchar_t* c = command; *c != L'\0'; ++c)
            CommandLineType(line, *c);
        CommandLineTake(line);
    }
    CommandLineType(line, L'x');
    // The first Older saves "x" as the draft and shows "run b". The second shows "run a".
    CommandLineAct(line, LineAction::Older);
    CommandLineAct(line, LineAction::Older);
    ASSERT_EQ(line.text, L"run a");
    CommandLineClear(line);
    EXPECT_EQ(line.text, L"");
    EXPECT_EQ(line.cursor, 0u);
    // Clear set the index to history.size(), so Newer has nowhere to go and the line stays empty.
    CommandLineAct(line, LineAction::Newer);
    EXPECT_EQ(line.text, L"") << "the draft \"x\" went with the clear";
    // Older saves the empty line as the draft and shows the newest command again.
    CommandLineAct(line, LineAction::Older);
    EXPECT_EQ(line.text, L"run b") << "the walk starts again from the last command";
    EXPECT_EQ(line.history.size(), 2u) << "a cleared line joins no history";
}

TEST(CommandLine, FirstShownKeepsTheCursorInView)
{
    // wcwidth reads its widths from LC_CTYPE, so the wide and control character cases need a UTF-8
    // locale.
    setlocale(LC_CTYPE, "C.UTF-8");
    const struct {
        const wchar_t* text;
        size_t cursor;
        int room;
        size_t first;
    } cases[] = {
        {L"", 0, 10, 0},
        {L"run test.so", 11, 20, 0},  /* fits */
        {L"run test.so", 11, 11, 0},  /* fits exactly */
        {L"run test.so", 11, 10, 1},  /* one too many */
        {L"run test.so", 11, 4, 7},   /* the last four before the cursor */
        {L"run test.so", 3, 4, 0},    /* the cursor far left: the start shows */
        {L"run test.so", 6, 2, 4},
        {L"ab\u4e2d\u6587", 4, 4, 2}, /* two wide characters take four cells */
        {L"ab\u4e2d\u6587", 4, 3, 3}, /* half a wide character is not shown */
        {L"a\u0001b", 3, 2, 1},        /* a control character is drawn as '?' */
    };
    // For "run test.so" with the cursor at 11 and room 4, the walk takes "t.so" from indices 7 to
    // 10, so the first shown is 7. For "a", a control character and "b" with room 2, 'b' and the
    // control's '?' take one cell each, so the first shown is 1.
    for (const auto& c : cases) {
        CommandLine line;
        line.text = c.text;
        line.cursor = c.cursor;
        EXPECT_EQ(CommandLineFirstShown(line, c.room), c.first)
            << testing::PrintToString(std::wstring(c.text)) << " cursor " << c.cursor << " room " << c.room;
    }
}

} // namespace
