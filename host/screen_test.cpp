/* screen_test.cpp: a two-cell character on the screen in memory is never
 * left cut in half, by the right edge or by what is drawn over either half,
 * as a terminal shows it. */
#include "host/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/* Row 0 as text, a two-cell character once. */
std::wstring Row(const Screen& screen)
{
    std::wstring row;
    for (int x = 0; x < screen.size.columns; ++x) {
        if (CellAt(screen, 0, x).character != WideTail)
            row.push_back(CellAt(screen, 0, x).character);
    }
    return row;
}

TEST(Screen, TwoCellCharactersAreNeverCutInHalf)
{
    const struct {
        const char* what;
        int wideAt;     /* where 中 goes first */
        int narrowAt;   /* where x goes after, or -1 */
        const wchar_t* row;
    } cases[] = {
        {"a two-cell character takes two cells", 1, -1, L".中.."},
        {"at the right edge it becomes a blank", 4, -1, L"...."},
        {"drawn over its second half, its first is blank", 1, 2, L". x.."},
        {"drawn over its first half, its second is blank", 1, 1, L".x .."},
    };
    for (const auto& c : cases) {
        Screen screen = MakeScreen({1, 5});
        for (int x = 0; x < 5; ++x)
            PutCell(screen, 0, x, L'.', 1);
        PutCell(screen, 0, c.wideAt, L'中', 2);
        if (c.narrowAt >= 0)
            PutCell(screen, 0, c.narrowAt, L'x', 1);
        std::wstring expected = c.row;
        expected.erase(expected.find_last_not_of(L' ') + 1);
        std::wstring row = Row(screen);
        row.erase(row.find_last_not_of(L' ') + 1);
        EXPECT_EQ(row, expected) << c.what;
    }
}

TEST(Screen, CellsOffTheScreenAreLeftAlone)
{
    Screen screen = MakeScreen({2, 3});
    screen.style = Style::Status;
    for (const auto& [y, x] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 3}})
        PutCell(screen, y, x, L'x', 1);
    for (const Cell& cell : screen.cells) {
        EXPECT_EQ(cell.character, L' ');
        EXPECT_EQ(cell.style, Style::Panel);
    }
}

} // namespace
