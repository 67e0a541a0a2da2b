/* draw.cpp: clipped wide text, frames and the key bar on a screen. */
#include "draw.h"

#include "cells.h"
#include "text_fit.h"

#include <algorithm>
#include <string>

void UseStyle(Screen& screen, Style style)
{
    screen.style = style;
}

/* ---- Text ----------------------------------------------------------------- */

int PutText(Screen& screen, int y, int x, std::wstring_view text, int maxCells)
{
    // Rows off the screen and negative columns draw nothing and return 0.
    if (y < 0 || y >= screen.size.lines || x < 0)
        return 0;
    // Example: with room for 3 cells and two two-cell characters, the first is drawn, and the
    // second would need 2 + 2 > 3, so drawing stops and 2 is returned. A wide character is never
    // split.
    const int room = std::min(maxCells, screen.size.columns - x);
    int cells = 0;
    for (wchar_t c : text) {
        const wchar_t drawn = DrawnAs(c);
        const int width = CharCells(drawn);
        if (cells + width > room)
            break;
        PutCell(screen, y, x + cells, drawn, width);
        cells += width;
    }
    return cells;
}

void FillCells(Screen& screen, int y, int x, int cells)
{
    // Fills by drawing spaces through PutText, so it is clipped the same way; zero or negative
    // counts draw nothing.
    if (cells > 0)
        PutText(screen, y, x, std::wstring(static_cast<size_t>(cells), L' '), cells);
}

void FillBox(Screen& screen, int y, int x, int height, int width)
{
    for (int row = 0; row < height; ++row)
        FillCells(screen, y + row, x, width);
}

/* ---- Frames and bars ------------------------------------------------------ */

void DrawFrame(Screen& screen, int y, int x, int height, int width, bool doubleLine, std::wstring_view title)
{
    // A frame needs at least two rows and two columns for its corners; anything smaller draws
    // nothing.
    if (height < 2 || width < 2)
        return;
    const wchar_t* corners = doubleLine ? L"╔╗╚╝" : L"┌┐└┘";
    const wchar_t across = doubleLine ? L'═' : L'─';
    const wchar_t down = doubleLine ? L'║' : L'│';
    const std::wstring edge(static_cast<size_t>(width - 2), across);
    PutText(screen, y, x, std::wstring(1, corners[0]) + edge + corners[1], width);
    PutText(screen, y + height - 1, x, std::wstring(1, corners[2]) + edge + corners[3], width);
    for (int row = 1; row < height - 1; ++row) {
        PutText(screen, y + row, x, std::wstring(1, down), 1);
        PutText(screen, y + row, x + width - 1, std::wstring(1, down), 1);
    }
    // The title is cut to width - 6 cells and padded with a space each side. That leaves at least
    // one line cell beside each corner, and no title is drawn below a width of 6. Example: width
    // 40 and "Sample" give 8 cells, placed 16 cells in.
    if (title.empty() || width < 6)
        return;
    const std::wstring padded = L" " + CutToCells(title, width - 6) + L" ";
    const int cells = TextCells(padded);
    PutText(screen, y, x + (width - cells) / 2, padded, cells);
}

void DrawKeyBar(Screen& screen, const std::vector<KeyHint>& hints)
{
    const int y = screen.size.lines - 1;
    const int columns = screen.size.columns;
    UseStyle(screen, Style::KeyName);
    FillCells(screen, y, 0, columns);
    int x = 0;
    for (const KeyHint& hint : hints) {
        if (x >= columns)
            break;
        UseStyle(screen, Style::KeyName);
        x += PutText(screen, y, x, hint.name + L" ", columns - x);
        UseStyle(screen, Style::KeyLabel);
        x += PutText(screen, y, x, hint.label, columns - x);
        UseStyle(screen, Style::KeyName);
        x += PutText(screen, y, x, L"  ", columns - x);
    }
}

void DrawTooSmall(Screen& screen, std::wstring_view reason)
{
    const ScreenSize size = screen.size;
    UseStyle(screen, Style::Status);
    // The whole screen is cleared in the status style. The wrapped lines are centred vertically.
    // max(1) keeps the wrap width positive on a screen with no columns.
    FillBox(screen, 0, 0, size.lines, size.columns);
    const std::vector<std::wstring> lines = WrapAtWords(reason, std::max(1, size.columns));
    int y = std::max(0, (size.lines - static_cast<int>(lines.size())) / 2);
    for (const std::wstring& line : lines)
        PutText(screen, y++, 0, line, size.columns);
    PlaceCursor(screen, -1, 0);
}

void PlaceCursor(Screen& screen, int y, int x)
{
    screen.cursorY = y;
    screen.cursorX = x;
}
