/* diff_test.cpp: transcripts compared line by line, patterns in expected
 * lines, and the unified diff of what differs. */
#include "runner/diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A bad pattern is reported as a non-fatal failure, and the returned vector may then be partial.
std::vector<ExpectedLine> Expected(const Lines& lines)
{
    std::vector<ExpectedLine> expected;
    std::string error;
    EXPECT_TRUE(ExpectedLinesOf(lines, &expected, &error)) << error;
    return expected;
}

TEST(ExpectedLine, MatchesItselfOrItsPatterns)
{
    struct Case {
        const char* expected;
        const char* actual;
        bool matches;
    };
    // The cases show that the 12-character pattern rejects 11 characters and lowercase, that
    // "{/y?/}" may match nothing, and that brackets and braces outside {/.../} are literal.
    // Escaped parentheses do not group, so "(1-511)" does not match "11". An unclosed "{/" also
    // stays literal.
    const Case cases[] = {
        {"  #11 edit 12,12-50,0 focus \"{/[A-Z0-9]{12}/}\"", "  #11 edit 12,12-50,0 focus \"CTRACFRCMCZ7\"", true},
        {"  #11 edit 12,12-50,0 focus \"{/[A-Z0-9]{12}/}\"", "  #11 edit 12,12-50,0 focus \"CTRACFRCMCZ\"", false},
        {"  #11 edit 12,12-50,0 focus \"{/[A-Z0-9]{12}/}\"", "  #11 edit 12,12-50,0 focus \"ctracfrcmcz7\"", false},
        {"a {/x+/} b {/y?/}.", "a xxx b .", true},
        {"a {/x+/} b", "A xxx b", false},
        {"title \"(1-511) [x] {module}\"", "title \"(1-511) [x] {module}\"", true},
        {"title \"(1-511)\"", "title \"11\"", false},
        {"no pattern {/ here", "no pattern {/ here", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineMatches(Expected({c.expected})[0], c.actual), c.matches) << c.expected << " | " << c.actual;
}

TEST(ExpectedLine, ABadPatternIsAMistakeOfItsLine)
{
    std::vector<ExpectedLine> expected;
    std::string error;
    EXPECT_FALSE(ExpectedLinesOf({"ran", "x {/[a-/}"}, &expected, &error));
    // rfind(..., 0) == 0 checks that error starts with this text.
    EXPECT_EQ(error.rfind("line 2: the pattern is not a regular expression", 0), 0u) << error;
}

TEST(UnifiedDiff, IsEmptyWhenEveryLineMatches)
{
    EXPECT_EQ(UnifiedDiff(Expected({"a", "{/b+/}"}), {"a", "bbb"}, "e", "t"), "");
    // Two empty lists give no edits and so an empty diff.
    EXPECT_EQ(UnifiedDiff(Expected({}), {}, "e", "t"), "");
}

TEST(UnifiedDiff, WritesHunksAsDiffDoes)
{
    struct Case {
        Lines expected;
        Lines actual;
        const char* diff;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "x", "c"}, "@@ -1,3 +1,3 @@\n a\n-b\n+x\n c\n"},
        {{}, {"a"}, "@@ -0,0 +1,1 @@\n+a\n"},
        {{"a"}, {}, "@@ -1,1 +0,0 @@\n-a\n"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "@@ -6,3 +6,4 @@\n 6\n 7\n 8\n+9\n"},
        /* Two changes with more than six lines between them: two hunks. */
        {{"a", "1", "2", "3", "4", "5", "6", "7", "b"}, {"A", "1", "2", "3", "4", "5", "6", "7", "B"},
         "@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-b\n+B\n"},
        /* Six lines between them: one hunk. */
        {{"a", "1", "2", "3", "4", "5", "6", "b"}, {"A", "1", "2", "3", "4", "5", "6", "B"},
         "@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-b\n+B\n"},
    };
    // In the two-hunk case the changes are edits 0,1 and 9,10, and 9 − 1 = 8 is more than 7. In
    // the one-hunk case they are 0,1 and 8,9, and 8 − 1 = 7 joins them.
    for (const Case& c : cases)
        EXPECT_EQ(UnifiedDiff(Expected(c.expected), c.actual, "e", "t"), std::string("--- e\n+++ t\n") + c.diff);
}

} // namespace
