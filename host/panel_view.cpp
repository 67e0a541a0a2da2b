/* panel_view.cpp: the file panel on the screen: a framed list of entries in
 * three columns (mark and name, size, date), a rule, and the mini status line
 * of the entry under the cursor. What each column says is panel_columns'. */
#include "draw.h"
#include "panel_columns.h"
#include "text.h"
#include "views.h"

#include <curses.h>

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

void DrawEntry(const Panel& panel, int i, int y, const Columns& columns)
{
    const PanelEntry& entry = panel.entries[static_cast<size_t>(i)];
    /* The cursor's bar covers the name column alone: a move then changes
     * only two names' cells on the terminal, and the mini status line shows
     * the current entry's size and date anyway. */
    const Style style = entry.folder ? Style::PanelFolder : Style::Panel;
    UseStyle(i == panel.cursor ? Style::PanelCursor : style);
    int x = 1;
    FillCells(y, x, columns.name);
    PutText(y, x, PanelNameText(entry, columns.name), columns.name);
    x += columns.name;
    UseStyle(style);
    if (columns.size > 0) {
        PutText(y, x++, L"│", 1);
        const std::wstring size = PanelSizeText(entry);
        FillCells(y, x, columns.size);
        PutText(y, x + std::max(0, columns.size - TextCells(size)), size, columns.size);
        x += columns.size;
    }
    if (columns.date > 0) {
        PutText(y, x++, L"│", 1);
        PutText(y, x, entry.details != nullptr ? PanelDateText(entry.details->modified) : L"", columns.date);
    }
}

} // namespace

int PanelHeight()
{
    return LINES - 3;
}

int PanelRows()
{
    return std::max(1, PanelHeight() - 4);
}

void DrawPanel(const Panel& panel)
{
    const int height = PanelHeight();
    const int inner = COLS - 2;
    UseStyle(Style::Panel);
    FillBox(0, 0, height, COLS);
    DrawFrame(0, 0, height, COLS, true, LocaleToWide(panel.folder));
    const Columns columns = ColumnsFor(inner);
    const int count = static_cast<int>(panel.entries.size());
    for (int row = 0; row < PanelRows() && panel.top + row < count; ++row)
        DrawEntry(panel, panel.top + row, 1 + row, columns);

    /* The rule and the mini status line. */
    UseStyle(Style::Panel);
    PutText(height - 3, 0, L"╟" + std::wstring(static_cast<size_t>(std::max(0, inner)), L'─') + L"╢", COLS);
    if (panel.cursor < count)
        PutText(height - 2, 1, PanelInfoText(panel.entries[static_cast<size_t>(panel.cursor)], inner), inner);
}
