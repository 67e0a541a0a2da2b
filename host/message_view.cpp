/* message_view.cpp: a message box on the screen: a double frame with the
 * first line as title, the other lines inside and its buttons in a row.
 * Whatever the message holds, the box stays within the screen: lines too
 * wide end in "…", and lines that do not fit scroll. */
#include "draw.h"
#include "key_tables.h"
#include "terminal.h"
#include "text_fit.h"
#include "views.h"

#include <curses.h>

#include <algorithm>

namespace {

/* A button as drawn: the chosen one as { Text }, the others as [ Text ]. */
std::wstring ButtonLabel(const MessageBox& box, int i)
{
    const std::wstring& text = box.buttons[static_cast<size_t>(i)];
    return i == box.chosen ? L"{ " + text + L" }" : L"[ " + text + L" ]";
}

/* The cells of the button row: the buttons one cell apart. */
int ButtonRowCells(const MessageBox& box)
{
    int cells = -1;
    for (int i = 0; i < static_cast<int>(box.buttons.size()); ++i)
        cells += TextCells(ButtonLabel(box, i)) + 1;
    return std::max(0, cells);
}

int ButtonRows(const MessageBox& box)
{
    return box.buttons.empty() ? 0 : 1;
}

/* The body lines that fit the screen at once. */
int BodyRows(const MessageBox& box)
{
    return std::max(0, LINES - 1 - 2 - ButtonRows(box));
}

void DrawButtons(const MessageBox& box, int row, int left, int width)
{
    int x = left + (width - ButtonRowCells(box)) / 2;
    for (int i = 0; i < static_cast<int>(box.buttons.size()); ++i) {
        const std::wstring label = ButtonLabel(box, i);
        UseStyle(i == box.chosen ? Style::DialogFocus : Style::Dialog);
        PutText(row, x, label, TextCells(label));
        x += TextCells(label) + 1;
    }
}

int BodyLines(const MessageBox& box)
{
    return std::max(0, static_cast<int>(box.lines.size()) - 1);
}

} // namespace

int MessageLastScroll(const MessageBox& box)
{
    /* One row fewer shows the lines when the last says more follow. */
    return std::max(0, BodyLines(box) - BodyRows(box));
}

bool ShowMessage(const HostState& state, const MessageBox& box)
{
    DrawBackdrop(state);
    const std::wstring title = box.lines.empty() ? L"" : box.lines[0];
    const int buttonRows = ButtonRows(box);
    int inner = std::max(TextCells(title) + 2, ButtonRowCells(box));
    for (int i = 1; i <= BodyLines(box); ++i)
        inner = std::max(inner, TextCells(box.lines[static_cast<size_t>(i)]));
    const int width = std::min(inner + 4, COLS);
    const int rows = std::min(BodyLines(box), BodyRows(box));
    const int height = rows + buttonRows + 2;
    /* Buttons cut by the screen's edge would be chosen unseen: refused too. */
    if (width < 8 || height > LINES - 1 || (rows == 0 && BodyLines(box) > 0) || ButtonRowCells(box) > width - 2) {
        DrawTooSmall(L"The message does not fit this terminal. Enlarge it, or press Esc.");
        refresh();
        return false;
    }
    const int top = (LINES - 1 - height) / 2;
    const int left = (COLS - width) / 2;
    UseStyle(Style::Dialog);
    FillBox(top, left, height, width);
    DrawFrame(top, left, height, width, true, title);
    const bool more = box.scroll + rows < BodyLines(box);
    for (int row = 0; row < rows; ++row) {
        const std::wstring& line = box.lines[static_cast<size_t>(box.scroll + row + 1)];
        /* The last row says that more follows when it does. */
        const bool last = row == rows - 1 && more;
        PutText(top + 1 + row, left + 2, last ? L"…" : CutToCells(line, width - 4), width - 4);
    }
    DrawButtons(box, top + height - 2, left, width);
    DrawKeyBar(MessageKeyHints(static_cast<int>(box.buttons.size()), BodyLines(box) > rows));
    PlaceCursor(-1, 0);
    refresh();
    return true;
}
