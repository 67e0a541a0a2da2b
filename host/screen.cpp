/* screen.cpp: the grid of cells that the views draw on. */
#include "screen.h"

#include <algorithm>

Screen MakeScreen(ScreenSize size)
{
    // Negative sizes clamp to 0, so the cell count below never comes from a negative product cast
    // to size_t.
    size = {std::max(0, size.lines), std::max(0, size.columns)};
    const size_t count = static_cast<size_t>(size.lines) * static_cast<size_t>(size.columns);
    return {size, std::vector<Cell>(count, Cell{L' ', Style::Panel}), Style::Panel, -1, 0};
}

Cell& CellAt(Screen& screen, int y, int x)
{
    // Row by row with no bounds check: with 5 columns, row 1 column 2 is cell 7.
    return screen.cells[static_cast<size_t>(y) * static_cast<size_t>(screen.size.columns) + static_cast<size_t>(x)];
}

const Cell& CellAt(const Screen& screen, int y, int x)
{
    return screen.cells[static_cast<size_t>(y) * static_cast<size_t>(screen.size.columns) + static_cast<size_t>(x)];
}

namespace {

/* Blanks the half of a two-cell character that a write at x leaves behind. */
void BreakWideAt(Screen& screen, int y, int x)
{
    Cell& cell = CellAt(screen, y, x);
    // Overwriting a tail blanks the head to its left; otherwise a tail to the right belonged to
    // this cell's head and is blanked.
    if (cell.character == WideTail && x > 0)
        CellAt(screen, y, x - 1).character = L' ';
    else if (x + 1 < screen.size.columns && CellAt(screen, y, x + 1).character == WideTail)
        CellAt(screen, y, x + 1).character = L' ';
}

} // namespace

void PutCell(Screen& screen, int y, int x, wchar_t character, int cells)
{
    if (y < 0 || y >= screen.size.lines || x < 0 || x >= screen.size.columns)
        return;
    // A two-cell character in the last column would lose its tail, so it becomes a single blank.
    if (cells == 2 && x + 1 >= screen.size.columns) {
        character = L' ';
        cells = 1;
    }
    // Each covered cell is checked before the write, which replaces the tails that BreakWideAt
    // looks for.
    for (int i = 0; i < cells; ++i)
        BreakWideAt(screen, y, x + i);
    CellAt(screen, y, x) = {character, screen.style};
    if (cells == 2)
        CellAt(screen, y, x + 1) = {WideTail, screen.style};
}
