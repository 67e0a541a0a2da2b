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

} // namespace
