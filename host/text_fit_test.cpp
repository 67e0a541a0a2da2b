/* text_fit_test.cpp: cutting with an ellipsis, at a word, and wrapping at
 * words, with wide characters counted as two cells. */
#include "host/text_fit.h"

#include <gtest/gtest.h>

#include <locale.h>

namespace {

class TextFit : public ::testing::Test {
protected:
    // The expected cuts assume C.UTF-8 character types, in which the CJK cases take two cells per
    // character.
    void SetUp() override { setlocale(LC_CTYPE, "C.UTF-8"); }
};

TEST_F(TextFit, CutsWithAVisibleEllipsis)
{
    // Each case holds the results of both cutters for the same text and width. For "日本語のファイル" in 7
    // cells, 6 cells are left for text: three two-cell characters, then "…".
    const struct {
        const wchar_t* text;
        int cells;
        const wchar_t* cut;
        const wchar_t* atWord;
    } cases[] = {
        {L"short", 5, L"short", L"short"},
        {L"a long name.txt", 8, L"a long …", L"a long…"},
        {L"Nothing ran: the module is missing", 20, L"Nothing ran: the mo…", L"Nothing ran: the…"},
        {L"averyveryverylongword and more", 10, L"averyvery…", L"averyvery…"},
        {L"日本語のファイル", 7, L"日本語…", L"日本語…"},
        {L"ab", 1, L"…", L"…"},
        {L"ab", 0, L"", L""},
    };
    for (const auto& c : cases) {
        // Streaming c.cells names the failing width in the message.
        EXPECT_EQ(CutToCells(c.text, c.cells), c.cut) << c.cells;
        EXPECT_EQ(CutAtWord(c.text, c.cells), c.atWord) << c.cells;
    }
}

TEST_F(TextFit, WrapsAtWordsAndBreaksOnlyAWordLongerThanALine)
{
    using Lines = std::vector<std::wstring>;
    // At 12 cells the first break looks at "The host need", and its last space, at 8, gives "The
    // host".
    EXPECT_EQ(WrapAtWords(L"The host needs at least 20×6 cells.", 12),
              (Lines{L"The host", L"needs at", L"least 20×6", L"cells."}));
    EXPECT_EQ(WrapAtWords(L"Enlarge it, or press Esc.", 25), (Lines{L"Enlarge it, or press Esc."}));
    EXPECT_EQ(WrapAtWords(L"a supercalifragilistic b", 8), (Lines{L"a", L"supercal", L"ifragili", L"stic b"}));
    // Text that is all spaces, and a width of 0, give no lines at all.
    EXPECT_EQ(WrapAtWords(L"  ", 8), Lines{});
    EXPECT_EQ(WrapAtWords(L"word", 0), Lines{});
}

} // namespace
