/* panel_view.cpp: the file panel on the screen: a framed list of entries in
 * three columns (mark and name, size, date), a rule, and the mini status line
 * of the entry under the cursor; the panel's geometry, and the move of its
 * rows that a one-line scroll makes. What each column says is panel_columns'. */
#include "cells.h"
#include "draw.h"
#include "panel_columns.h"
#include "text.h"
#include "views.h"

#include <algorithm>

namespace {

/* The columns' cells on a screen of this width; the date goes first, then
 * the size, when the name would have too little room. */
struct Columns {
    int name;
    int size; /* 0: not shown */
    int date; /* 0: not shown */
};

Columns ColumnsFor(int inner)
{
    constexpr int SmallestName = 12;
    Columns columns{inner - SizeColumnCells - DateColumnCells - 2, SizeColumnCells, DateColumnCells};
    if (columns.name < SmallestName)
        columns = {inner - SizeColumnCells - 1, SizeColumnCells, 0};
    if (columns.name < SmallestName)
        columns = {inner, 0, 0};
    return columns;
}

void DrawEntry(Screen& screen, const Panel& panel, int i, int y, const Columns& columns)
{
    const PanelEntry& entry = panel.entries[static_cast<size_t>(i)];
    /* The cursor's bar covers the name column alone: a move then changes
     * only two names' cells on the terminal, and the mini status line shows
     * the current entry's size and date anyway. */
    const Style style = entry.folder ? Style::PanelFolder : Style::Panel;
    UseStyle(screen, i == panel.cursor ? Style::PanelCursor : style);
    int x = 1;
    FillCells(screen, y, x, columns.name);
    PutText(screen, y, x, PanelNameText(entry, columns.name), columns.name);
    x += columns.name;
    UseStyle(screen, style);
    if (columns.size > 0) {
        PutText(screen, y, x++, L"│", 1);
        const std::wstring size = PanelSizeText(entry);
        FillCells(screen, y, x, columns.size);
        PutText(screen, y, x + std::max(0, columns.size - TextCells(size)), size, columns.size);
        x += columns.size;
    }
    if (columns.date > 0) {
        PutText(screen, y, x++, L"│", 1);
        PutText(screen, y, x, entry.details != nullptr ? PanelDateText(entry.details->modified) : L"", columns.date);
    }
}

/* The rows the panel takes, frame included. */
int PanelHeight(ScreenSize screen)
{
    return screen.lines - 3;
}

} // namespace

int PanelRows(ScreenSize screen)
{
    return std::max(1, PanelHeight(screen) - 4);
}

PanelPlace PlaceOf(const HostState& state, ScreenSize screen)
{
    return {state.panel.top, state.panel.cursor, screen, state.showings};
}

bool PanelRowScroll(const PanelPlace& drawn, const PanelPlace& now, RowScroll* scroll)
{
    const int shift = now.top - drawn.top;
    const int rows = PanelRows(now.screen);
    const int row = now.cursor - now.top;
    if (drawn.screen.lines != now.screen.lines || drawn.screen.columns != now.screen.columns ||
        drawn.showings != now.showings || (shift != 1 && shift != -1) || drawn.cursor - drawn.top != row ||
        now.screen.lines < MinimumRows || now.screen.columns < MinimumColumns)
        return false;
    /* The entries are on rows 1 to rows; the bar's row stays out. */
    if (shift == 1 && row == rows - 1)
        *scroll = {1, rows - 1, 1};
    else if (shift == -1 && row == 0)
        *scroll = {2, rows, -1};
    else
        return false;
    return true;
}

void DrawPanel(Screen& screen, const Panel& panel)
{
    const ScreenSize size = screen.size;
    const int height = PanelHeight(size);
    const int inner = size.columns - 2;
    UseStyle(screen, Style::Panel);
    FillBox(screen, 0, 0, height, size.columns);
    DrawFrame(screen, 0, 0, height, size.columns, true, LocaleToWide(panel.folder));
    const Columns columns = ColumnsFor(inner);
    const int count = static_cast<int>(panel.entries.size());
    for (int row = 0; row < PanelRows(size) && panel.top + row < count; ++row)
        DrawEntry(screen, panel, panel.top + row, 1 + row, columns);

    /* The rule and the mini status line. */
    UseStyle(screen, Style::Panel);
    PutText(screen, height - 3, 0, L"╟" + std::wstring(static_cast<size_t>(std::max(0, inner)), L'─') + L"╢", size.columns);
    if (panel.cursor < count)
        PutText(screen, height - 2, 1, PanelInfoText(panel.entries[static_cast<size_t>(panel.cursor)], inner), inner);
}
