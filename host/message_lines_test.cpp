/* message_lines_test.cpp: a message's lines from one text or from an array. */
#include "host/message_lines.h"

#include "host.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> FromText(const char* text, int count)
{
    return MessageLines(MessageOkButton | MessageOneText, reinterpret_cast<const char* const*>(text), count);
}

TEST(MessageLines, OneTextIsSplitAtLineFeedsUpToTheCount)
{
    const char greeting[] = "test\nHELLo world!\n\x01";
    EXPECT_EQ(FromText(greeting, 3), (Lines{"test", "HELLo world!", "\x01"}));
    EXPECT_EQ(FromText(greeting, 2), (Lines{"test", "HELLo world!"}));
    EXPECT_EQ(FromText(greeting, 9), (Lines{"test", "HELLo world!", "\x01"})) << "never past the text";
    EXPECT_EQ(FromText("a\n\nb\n", 5), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(FromText("", 1), (Lines{""}));
    EXPECT_EQ(FromText("x", 0), Lines{});
}

TEST(MessageLines, ArrayGivesCountEntries)
{
    const char* const entries[] = {"/x/test.so", "alpha", "b c", nullptr, "unread"};
    EXPECT_EQ(MessageLines(MessageOkButton, entries, 3), (Lines{"/x/test.so", "alpha", "b c"}));
    EXPECT_EQ(MessageLines(0, entries, 4), (Lines{"/x/test.so", "alpha", "b c", ""}));
    EXPECT_EQ(MessageLines(0, entries, -2), Lines{});
    EXPECT_EQ(MessageLines(0, nullptr, 2), Lines{});
}

/* Which lines become buttons: the last N, never the title; OK only without a
 * count. */
TEST(MessageContentOf, TheLastLinesAreTheButtons)
{
    const char* const entries[] = {"Title", "text", "Yes", "No"};
    struct Case {
        uint32_t flags;
        int lineCount;
        int buttonCount;
        Lines lines;
        Lines buttons;
    };
    const Case cases[] = {
        {0, 4, 2, {"Title", "text"}, {"Yes", "No"}},
        {MessageOkButton, 4, 2, {"Title", "text"}, {"Yes", "No"}},
        {0, 4, 3, {"Title"}, {"text", "Yes", "No"}},
        {0, 4, 9, {"Title"}, {"text", "Yes", "No"}},
        {0, 1, 1, {"Title"}, {}},
        {MessageOkButton, 2, 0, {"Title", "text"}, {"OK"}},
        {MessageOkButton, 2, -1, {"Title", "text"}, {"OK"}},
        {0, 2, 0, {"Title", "text"}, {}},
        {0, 0, 2, {}, {}},
    };
    for (const Case& c : cases) {
        const MessageContent content = MessageContentOf(c.flags, entries, c.lineCount, c.buttonCount);
        EXPECT_EQ(content.lines, c.lines) << c.lineCount << " lines, " << c.buttonCount << " buttons";
        EXPECT_EQ(content.buttons, c.buttons) << c.lineCount << " lines, " << c.buttonCount << " buttons";
    }
    const MessageContent oneText =
        MessageContentOf(MessageOneText, reinterpret_cast<const char* const*>("Q\nsure?\nYes\nNo"), 4, 2);
    EXPECT_EQ(oneText.buttons, (Lines{"Yes", "No"}));
}

} // namespace
