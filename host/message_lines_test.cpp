/* message_lines_test.cpp: a message's lines from one text or from an array,
 * and which of them are its buttons. */
#include "host/message_lines.h"

#include "host.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// MessageOkButton goes along with MessageOneText, so every check here also shows that the OK flag
// changes nothing in how the lines are split.
std::vector<std::string> FromText(const char* text, int count)
{
    return MessageLines(MessageOkButton | MessageOneText, reinterpret_cast<const char* const*>(text), count);
}

TEST(MessageLines, OneTextIsSplitAtLineFeedsUpToTheCount)
{
    // The text ends without a line feed, so its third line runs up to the NUL, and any count above
    // 3 still gives three lines.
    const char greeting[] = "test\nHELLo world!\n\x01";
    EXPECT_EQ(FromText(greeting, 3), (Lines{"test", "HELLo world!", "\x01"}));
    EXPECT_EQ(FromText(greeting, 2), (Lines{"test", "HELLo world!"}));
    EXPECT_EQ(FromText(greeting, 9), (Lines{"test", "HELLo world!", "\x01"})) << "never past the text";
    // A trailing line feed leaves an empty last line, and an empty text is one empty line rather
    // than none.
    EXPECT_EQ(FromText("a\n\nb\n", 5), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(FromText("", 1), (Lines{""}));
    EXPECT_EQ(FromText("x", 0), Lines{});
}

TEST(MessageLines, ArrayGivesCountEntries)
{
    // The null entry becomes an empty line only when the count reaches it, and "unread" lies past
    // every count used here.
    const char* const entries[] = {"/x/test.so", "alpha", "b c", nullptr, "unread"};
    EXPECT_EQ(MessageLines(MessageOkButton, entries, 3), (Lines{"/x/test.so", "alpha", "b c"}));
    EXPECT_EQ(MessageLines(0, entries, 4), (Lines{"/x/test.so", "alpha", "b c", ""}));
    // A negative count and a null array both give no lines, through the early return in
    // MessageLines.
    EXPECT_EQ(MessageLines(0, entries, -2), Lines{});
    EXPECT_EQ(MessageLines(0, nullptr, 2), Lines{});
}

TEST(MessageContent, TheLastLinesAreTheButtonsNeverTheTitle)
{
    // Each case takes the first lineCount of these five entries and, of those, the last
    // buttonCount as buttons, never the title.
    const char* const entries[] = {"Save?", "The file changed.", "Yes", "No", "Cancel"};
    const struct {
        const char* what;
        uint32_t flags;
        int lineCount;
        int buttonCount;
        Lines lines;
        Lines buttons;
    } cases[] = {
        {"three buttons", 0, 5, 3, {"Save?", "The file changed."}, {"Yes", "No", "Cancel"}},
        {"one button", 0, 5, 1, {"Save?", "The file changed.", "Yes", "No"}, {"Cancel"}},
        {"the OK flag adds nothing to buttons of the caller's", MessageOkButton, 5, 2,
         {"Save?", "The file changed.", "Yes"}, {"No", "Cancel"}},
        {"every line but the title", 0, 5, 4, {"Save?"}, {"The file changed.", "Yes", "No", "Cancel"}},
        {"a count beyond the lines leaves the title", 0, 3, 9, {"Save?"}, {"The file changed.", "Yes"}},
        {"a title alone is no button", 0, 1, 1, {"Save?"}, {}},
        {"no lines, no buttons", 0, 0, 2, {}, {}},
        {"no count: OK by the flag", MessageOkButton, 2, 0, {"Save?", "The file changed."}, {"OK"}},
        {"a negative count counts as none", MessageOkButton, 2, -3, {"Save?", "The file changed."}, {"OK"}},
        {"no count and no flag: no button", 0, 2, 0, {"Save?", "The file changed."}, {}},
    };
    // The case's what text is streamed into each failing check, so the broken row is named in the
    // output.
    for (const auto& c : cases) {
        const MessageContent content = MessageContentOf(c.flags, entries, c.lineCount, c.buttonCount);
        EXPECT_EQ(content.lines, c.lines) << c.what;
        EXPECT_EQ(content.buttons, c.buttons) << c.what;
    }
}

TEST(MessageContent, ButtonsOfOneText)
{
    // The literal goes in through the array parameter, as the one-text form expects; its four
    // lines split two to text and two to buttons.
    const MessageContent content = MessageContentOf(MessageOneText, reinterpret_cast<const char* const*>(
                                                                        "Title\nA line\nRetry\nGive up"),
                                                    4, 2);
    EXPECT_EQ(content.lines, (Lines{"Title", "A line"}));
    EXPECT_EQ(content.buttons, (Lines{"Retry", "Give up"}));
}

} // namespace
