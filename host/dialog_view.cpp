/* dialog_view.cpp: the dialog service: draws a DialogModel over the host's
 * screen and feeds it the terminal's keys until it closes. */
#include "clipboard.h"
#include "cp866.h"
#include "dialog_layout.h"
#include "dialog_logic.h"
#include "draw.h"
#include "host_state.h"
#include "key_tables.h"
#include "services.h"
#include "terminal.h"
#include "views.h"

#include <curses.h>

#include <algorithm>
#include <string>

namespace {

/* ---- Drawing -------------------------------------------------------------- */

struct Frame {
    int top;
    int left;
    int width;
    int height;
};

/* Where the dialog stands: as asked, or centred above the key bar. */
Frame Place(int x, int y, int width, int height)
{
    const int left = x >= 0 ? std::min(x, COLS - width) : (COLS - width) / 2;
    const int top = y >= 0 ? std::min(y, LINES - 1 - height) : (LINES - 1 - height) / 2;
    return {std::max(0, top), std::max(0, left), width, height};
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

/* Draws the dialog; false when the terminal is too small to show it, and
 * says so instead. */
bool DrawDialog(const HostState& state, const DialogModel& model, int x, int y, int width, int height)
{
    DrawBackdrop(&state);
    if (width > COLS || height > LINES - 1) {
        DrawTooSmall(L"The dialog needs " + std::to_wstring(width) + L"×" + std::to_wstring(height + 1) +
                     L" cells with its key bar; this terminal has " + std::to_wstring(COLS) + L"×" +
                     std::to_wstring(LINES) + L". Enlarge it, or press Esc to cancel.");
        PlaceCursor(-1, 0);
        refresh();
        return false;
    }
    const Frame frame = Place(x, y, width, height);
    UseStyle(Style::Dialog);
    FillBox(frame.top, frame.left, frame.height, frame.width);
    const std::vector<ItemPlace> places = DialogLayout(model, width);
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

/* Copies the focused edit field's whole text to the terminal's clipboard,
 * and says so on the status line under the dialog. */
void CopyField(HostState& state, const DialogModel& model)
{
    const std::string& text = DialogCopyText(model);
    WriteToTerminal(ClipboardSequence(text));
    state.status = L"Copied " + std::to_wstring(text.size()) + (text.size() == 1 ? L" character" : L" characters") +
                   L" to the clipboard.";
}

} // namespace

int HOSTCALL HostDialog(HostWord moduleNumber, int x, int y, int width, int height, const char*,
                        DialogItem* items, int count)
{
    HostState* state = HostStateOf(moduleNumber);
    if (!TerminalStarted() || state == nullptr || items == nullptr || count <= 0 || width <= 0 || height <= 0)
        return -1;
    ++state->showings;
    DialogModel model = DialogOpen(items, count);
    for (;;) {
        const bool shown = DrawDialog(*state, model, x, y, width, height);
        DialogInput input{};
        if (!DialogInputOf(ReadKey(), shown, &input))
            continue;
        const DialogOutcome outcome = DialogHandle(model, input);
        if (outcome == DialogOutcome::Refused)
            RefuseKey();
        if (outcome == DialogOutcome::Copy)
            CopyField(*state, model);
        if (outcome == DialogOutcome::Closed)
            break;
    }
    DialogWriteBack(model, items);
    return model.result;
}
