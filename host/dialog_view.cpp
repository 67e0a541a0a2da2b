/* dialog_view.cpp: a dialog on the screen: its frame and items drawn from a
 * DialogModel over the backdrop, the focused field's cursor, and its key
 * bar. */
#include "cp866.h"
#include "dialog_layout.h"
#include "draw.h"
#include "key_tables.h"
#include "views.h"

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
Frame FrameOf(DialogPlace place, ScreenSize screen)
{
    const int columns = screen.columns;
    const int lines = screen.lines;
    const int left = place.x >= 0 ? std::min(place.x, columns - place.width) : (columns - place.width) / 2;
    const int top = place.y >= 0 ? std::min(place.y, lines - 1 - place.height) : (lines - 1 - place.height) / 2;
    return {std::max(0, top), std::max(0, left), place.width, place.height};
}

/* Draws item i; returns the cursor's column when the item is the focused
 * edit field, else -1. */
int DrawItem(Screen& screen, const DialogModel& model, int i, const ItemPlace& place, const Frame& frame)
{
    const DialogItem& item = model.items[i];
    const ItemState& state = model.states[i];
    const bool focused = i == model.focus;
    const std::wstring text = Cp866TextToVisible(state.text);
    const int y = frame.top + place.y;
    const int x = frame.left + place.x;
    // The cells left between the item and the frame's right edge; no text drawn here runs past it.
    const int room = frame.width - place.x;
    UseStyle(screen, focused ? Style::DialogFocus : Style::Dialog);
    switch (item.Type) {
    case ItemBox:
        UseStyle(screen, Style::Dialog);
        DrawFrame(screen, y, x, place.height, place.width, true, text);
        return -1;
    case ItemEdit:
        UseStyle(screen, Style::Field);
        FillCells(screen, y, x, std::min(place.width, room));
        PutText(screen, y, x, std::wstring_view(text).substr(static_cast<size_t>(state.scroll)), std::min(place.width, room));
        return focused ? x + state.cursor - state.scroll : -1;
    case ItemCheckBox:
        PutText(screen, y, x, (state.selected ? L"[x] " : L"[ ] ") + text, room);
        return -1;
    case ItemRadioButton:
        PutText(screen, y, x, (state.selected ? L"(•) " : L"( ) ") + text, room);
        return -1;
    case ItemButton:
        PutText(screen, y, x, item.DefaultButton != 0 ? L"{ " + text + L" }" : L"[ " + text + L" ]", room);
        return -1;
    default:
        UseStyle(screen, Style::Dialog);
        PutText(screen, y, x, text, room);
        return -1;
    }
}

} // namespace

bool DrawDialog(Screen& screen, const HostState& state, const DialogModel& model, DialogPlace place)
{
    const ScreenSize size = screen.size;
    DrawBackdrop(screen, state);
    if (place.width > size.columns || place.height > size.lines - 1) {
        DrawTooSmall(screen, L"The dialog needs " + std::to_wstring(place.width) + L"×" +
                                 std::to_wstring(place.height + 1) + L" cells with its key bar; this terminal has " +
                                 std::to_wstring(size.columns) + L"×" + std::to_wstring(size.lines) +
                                 L". Enlarge it, or press Esc to cancel.");
        return false;
    }
    const Frame frame = FrameOf(place, size);
    UseStyle(screen, Style::Dialog);
    FillBox(screen, frame.top, frame.left, frame.height, frame.width);
    const std::vector<ItemPlace> places = DialogLayout(model, place.width);
    int cursorX = -1;
    int cursorY = -1;
    for (int i = 0; i < model.count; ++i) {
        const int column = DrawItem(screen, model, i, places[i], frame);
        if (column >= 0) {
            cursorX = column;
            cursorY = frame.top + places[i].y;
        }
    }
    DrawKeyBar(screen, DialogKeyHints(model.focus >= 0 ? model.items[model.focus].Type : -1));
    PlaceCursor(screen, cursorY, cursorX);
    return true;
}
