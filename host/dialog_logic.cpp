/* dialog_logic.cpp: focus, radio groups, check boxes, edit fields and the
 * closing index of a dialog, driven by DialogActions. */
#include "dialog_logic.h"

#include "cp866.h"
#include "text_cursor.h"

#include <string.h>

#include <algorithm>

/* ---- Items ---------------------------------------------------------------- */

bool IsFocusable(const DialogItem& item)
{
    switch (item.Type) {
    case ItemEdit:
    case ItemCheckBox:
    case ItemRadioButton:
    case ItemButton:
        return true;
    default:
        return false;
    }
}

int EditWidth(const DialogItem& item)
{
    return std::max(1, item.X2 - item.X1 + 1);
}

namespace {

bool IsRadio(const DialogItem& item)
{
    return item.Type == ItemRadioButton;
}

/* The first and last index of the radio group that holds item i: a group
 * starts at a radio button flagged ItemGroupStart, or after an item that is
 * no radio button, and runs over the radio buttons that follow. */
void RadioGroup(const DialogItem* items, int count, int i, int* first, int* last)
{
    int start = i;
    while (start > 0 && (items[start].Flags & ItemGroupStart) == 0 && IsRadio(items[start - 1]))
        --start;
    int end = i;
    while (end + 1 < count && IsRadio(items[end + 1]) && (items[end + 1].Flags & ItemGroupStart) == 0)
        ++end;
    *first = start;
    *last = end;
}

/* Keeps the edit cursor inside the shown part of its field, and shows as much
 * of the text as the field holds. */
void FitScroll(ItemState& state, int width)
{
    const int length = static_cast<int>(state.text.size());
    if (state.cursor < state.scroll)
        state.scroll = state.cursor;
    if (state.cursor >= state.scroll + width)
        state.scroll = state.cursor - width + 1;
    state.scroll = std::max(0, std::min(state.scroll, length + 1 - width));
}

void SetFocus(DialogModel& model, int index)
{
    model.focus = index;
    if (model.items[index].Type == ItemEdit) {
        ItemState& state = model.states[index];
        state.cursor = static_cast<int>(state.text.size());
        FitScroll(state, EditWidth(model.items[index]));
    }
}

/* Moves the focus step (+1 or -1) items on, wrapping, to a focusable item. */
void MoveFocus(DialogModel& model, int step)
{
    if (model.focus < 0)
        return;
    int i = model.focus;
    for (int n = 0; n < model.count; ++n) {
        i = (i + step + model.count) % model.count;
        if (IsFocusable(model.items[i])) {
            SetFocus(model, i);
            return;
        }
    }
}

DialogOutcome Close(DialogModel& model, int result)
{
    model.result = result;
    return DialogOutcome::Closed;
}

/* Enter closes with the focused button, else with the default button, else
 * with the focused item: the item that closed the dialog. */
DialogOutcome Enter(DialogModel& model)
{
    if (model.focus >= 0 && model.items[model.focus].Type == ItemButton)
        return Close(model, model.focus);
    for (int i = 0; i < model.count; ++i) {
        if (model.items[i].DefaultButton != 0)
            return Close(model, i);
    }
    return Close(model, model.focus);
}

DialogOutcome Choose(DialogModel& model)
{
    const int i = model.focus;
    if (model.items[i].Type == ItemCheckBox) {
        model.states[i].selected = !model.states[i].selected;
    } else if (model.items[i].Type == ItemRadioButton) {
        int first = 0;
        int last = 0;
        RadioGroup(model.items, model.count, i, &first, &last);
        for (int j = first; j <= last; ++j)
            model.states[j].selected = j == i;
    }
    return DialogOutcome::Continue;
}

/* ---- Edit fields ---------------------------------------------------------- */

DialogOutcome Type(ItemState& state, wchar_t character)
{
    unsigned char byte = 0;
    if (!WideToCp866(character, &byte) || IsControlByte(byte))
        return DialogOutcome::Refused;
    if (static_cast<int>(state.text.size()) >= EditTextLimit)
        return DialogOutcome::Refused;
    state.text.insert(state.text.begin() + state.cursor, static_cast<char>(byte));
    ++state.cursor;
    return DialogOutcome::Continue;
}

DialogOutcome Edit(DialogModel& model, DialogInput input)
{
    ItemState& state = model.states[model.focus];
    DialogOutcome outcome = DialogOutcome::Continue;
    if (input.action == DialogAction::Character)
        outcome = Type(state, input.character);
    else
        MoveOrDeleteAtCursor(state.text, state.cursor, input.action);
    FitScroll(state, EditWidth(model.items[model.focus]));
    return outcome;
}

} // namespace

/* ---- The model ------------------------------------------------------------ */

DialogModel DialogOpen(const DialogItem* items, int count)
{
    DialogModel model{items, std::max(0, count), {}, -1, -1};
    int firstFocusable = -1;
    for (int i = 0; i < model.count; ++i) {
        const DialogItem& item = items[i];
        model.states.push_back({std::string(item.Data, strnlen(item.Data, EditTextLimit)),
                                item.Selected != 0, 0, 0});
        if (!IsFocusable(item))
            continue;
        if (firstFocusable < 0)
            firstFocusable = i;
        if (model.focus < 0 && item.Focus != 0)
            model.focus = i;
    }
    if (model.focus < 0)
        model.focus = firstFocusable;
    for (int i = 0; i < model.count; ++i) {
        if (items[i].Type == ItemEdit) {
            model.states[i].cursor = static_cast<int>(model.states[i].text.size());
            FitScroll(model.states[i], EditWidth(items[i]));
        }
    }
    return model;
}

DialogOutcome DialogHandle(DialogModel& model, DialogInput input)
{
    switch (input.action) {
    case DialogAction::Cancel:
        return Close(model, -1);
    case DialogAction::Enter:
        return Enter(model);
    default:
        break;
    }
    if (model.focus < 0)
        return DialogOutcome::Continue;
    const bool inEdit = model.items[model.focus].Type == ItemEdit;
    switch (input.action) {
    case DialogAction::Next:
        MoveFocus(model, 1);
        return DialogOutcome::Continue;
    case DialogAction::Previous:
        MoveFocus(model, -1);
        return DialogOutcome::Continue;
    case DialogAction::Copy:
        return inEdit ? DialogOutcome::Copy : DialogOutcome::Continue;
    case DialogAction::Choose:
        if (inEdit)
            return Edit(model, {DialogAction::Character, L' '});
        /* A focused button is pressed, as Enter presses it. */
        if (model.items[model.focus].Type == ItemButton)
            return Close(model, model.focus);
        return Choose(model);
    case DialogAction::Character:
        return inEdit ? Edit(model, input) : DialogOutcome::Continue;
    default:
        return inEdit ? Edit(model, input) : DialogOutcome::Continue;
    }
}

const std::string& DialogCopyText(const DialogModel& model)
{
    static const std::string nothing;
    if (model.focus < 0 || model.items[model.focus].Type != ItemEdit)
        return nothing;
    return model.states[model.focus].text;
}

void DialogWriteBack(const DialogModel& model, DialogItem* items)
{
    for (int i = 0; i < model.count; ++i) {
        DialogItem& item = items[i];
        const ItemState& state = model.states[i];
        if (item.Type == ItemEdit) {
            memcpy(item.Data, state.text.data(), state.text.size());
            item.Data[state.text.size()] = '\0';
        } else if (item.Type == ItemCheckBox || item.Type == ItemRadioButton) {
            /* An unchanged state keeps the caller's own non-zero value. */
            if ((item.Selected != 0) != state.selected)
                item.Selected = state.selected ? 1 : 0;
        }
    }
}
