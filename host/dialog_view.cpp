/* dialog_view.cpp: a dialog on the screen: its frame and items drawn from a
 * DialogModel over the backdrop, the focused field's cursor, and its key
 * bar. */
#include "cp866.h"
#include "dialog_layout.h"
#include "draw.h"
#include "key_tables.h"
#include "terminal.h"
#include "views.h"

#include <curses.h>

#include <algorithm>
#include <string>

namespace {

struct Frame {
    int top;
    int left;
    int width;
    int height;
};

/* Where the dialog stands: as asked, or centred above the key bar. */
Frame FrameOf(DialogPlace place)
{
    const int left = place.x >= 0 ? std::min(place.x, COLS - place.width) : (COLS - place.width) / 2;
    const int top = place.y >= 0 ? std::min(place.y, LINES - 1 - place.height) : (LINES - 1 - place.height) / 2;
    return {std::max(0, top), std::max(0, left), place.width, place.height};
}

/* Draws item i; returns the cursor's column when the item is the focused
 * edit field, else -1. */
int DrawItem(const DialogModel& model, int i, const ItemPlace& place, const Frame& frame)
{
    const DialogItem& item = model.items[i];
    const ItemState& state = model.states[i];
    const bool focused = i == model.focus;
    const std::wstring text = Cp866TextToVisible(state.text);
    const int y = frame.top + place.y;
    const int x = frame.left + place.x;
    const int room = frame.width - place.x;
    UseStyle(focused ? Style::DialogFocus : Style::Dialog);
    switch (item.Type) {
    case ItemBox:
        UseStyle(Style::Dialog);
        DrawFrame(y, x, place.height, place.width, true, text);
        return -1;
    case ItemEdit:
        UseStyle(Style::Field);
        FillCells(y, x, std::min(place.width, room));
        PutText(y, x, std::wstring_view(text).substr(static_cast<size_t>(state.scroll)), std::min(place.width, room));
        return focused ? x + state.cursor - state.scroll : -1;
    case ItemCheckBox:
        PutText(y, x, (state.selected ? L"[x] " : L"[ ] ") + text, room);
        return -1;
    case ItemRadioButton:
        PutText(y, x, (state.selected ? L"(•) " : L"( ) ") + text, room);
        return -1;
    case ItemButton:
        PutText(y, x, item.DefaultButton != 0 ? L"{ " + text + L" }" : L"[ " + text + L" ]", room);
        return -1;
    default:
        UseStyle(Style::Dialog);
        PutText(y, x, text, room);
        return -1;
    }
}

} // namespace

bool ShowDialog(const HostState& state, const DialogModel& model, DialogPlace place)
{
    DrawBackdrop(state);
    if (place.width > COLS || place.height > LINES - 1) {
        DrawTooSmall(L"The dialog needs " + std::to_wstring(place.width) + L"×" + std::to_wstring(place.height + 1) +
                     L" cells with its key bar; this terminal has " + std::to_wstring(COLS) + L"×" +
                     std::to_wstring(LINES) + L". Enlarge it, or press Esc to cancel.");
        PlaceCursor(-1, 0);
        refresh();
        return false;
    }
    const Frame frame = FrameOf(place);
    UseStyle(Style::Dialog);
    FillBox(frame.top, frame.left, frame.height, frame.width);
    const std::vector<ItemPlace> places = DialogLayout(model, place.width);
    int cursorX = -1;
    int cursorY = -1;
    for (int i = 0; i < model.count; ++i) {
        const int column = DrawItem(model, i, places[i], frame);
        if (column >= 0) {
            cursorX = column;
            cursorY = frame.top + places[i].y;
        }
    }
    DrawKeyBar(DialogKeyHints(model.focus >= 0 ? model.items[model.focus].Type : -1));
    PlaceCursor(cursorY, cursorX);
    refresh();
    return true;
}
