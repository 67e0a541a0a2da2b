/* dialog_logic.h: what a dialog does with the keys it receives, without a
 * terminal.
 *
 * A DialogModel is opened over the caller's DialogItem array, takes one
 * DialogInput at a time and says whether the dialog goes on, refused the key
 * or closed, and with which index. The user's edits live in the model until
 * DialogWriteBack puts them into the array; drawing reads the model only. */
#ifndef HOST_DIALOG_LOGIC_H
#define HOST_DIALOG_LOGIC_H

#include "host.h"

#include <string>
#include <vector>

/* The longest text an edit field holds, its NUL not counted. */
constexpr int EditTextLimit = ItemTextSize - 1;

/* What a dialog does, as its key table binds them. */
enum class DialogAction {
    Next,      /* focus to the next focusable item */
    Previous,  /* focus to the previous focusable item */
    Left,      /* edit cursor one back */
    Right,     /* edit cursor one on */
    Home,      /* edit cursor to the start */
    End,       /* edit cursor to the end */
    Backspace, /* delete before the edit cursor */
    Delete,    /* delete at the edit cursor */
    Enter,     /* close: the focused button, or the default button */
    Cancel,    /* close with -1 */
    Copy,      /* copy the focused edit field's whole text */
    Choose,    /* check a box, choose a radio button, press a button; in an
                  edit field, type a space */
    Character, /* a typed character */
};

struct DialogInput {
    DialogAction action;
    wchar_t character; /* the typed character, for DialogAction::Character */
};

enum class DialogOutcome {
    Continue, /* the key acted, or meant nothing here */
    Refused,  /* the key cannot act (a full field, a character without a byte) */
    Closed,   /* the dialog closed; the model's result holds the index */
    Copy,     /* the focused edit field's text is to be copied: see DialogCopyText */
};

/* The state of one item while the dialog is open. */
struct ItemState {
    std::string text; /* the item's text, code page 866, at most EditTextLimit bytes */
    bool selected;    /* check box checked, radio button chosen */
    int cursor;       /* edit fields: byte index of the cursor, 0..text.size() */
    int scroll;       /* edit fields: the first byte shown */
};

struct DialogModel {
    const DialogItem* items;       /* the caller's array, read only */
    int count;                     /* its length */
    std::vector<ItemState> states; /* one per item */
    int focus;                     /* the focused item, -1 when none can take it */
    int result;                    /* the closing index once closed */
};

/* True for the item types that take the focus. */
bool IsFocusable(const DialogItem& item);

/* The number of cells an edit field shows: its columns X1 to X2, at least 1. */
int EditWidth(const DialogItem& item);

/* Opens a model over items: texts are read up to their NUL or 511 bytes; the
 * focus goes to the first focusable item with its focus set, else to the
 * first focusable item; edit cursors stand at the end of their texts. */
DialogModel DialogOpen(const DialogItem* items, int count);

/* Applies one key. */
DialogOutcome DialogHandle(DialogModel& model, DialogInput input);

/* The text that Copy copies: the focused edit field's whole text, code page
 * 866, however little of it the field shows. */
const std::string& DialogCopyText(const DialogModel& model);

/* Writes the edit fields' texts, NUL-terminated, and the changed selected
 * fields of check boxes and radio buttons (as 1 or 0) into items, the array
 * the model was opened over. Nothing else in items changes. */
void DialogWriteBack(const DialogModel& model, DialogItem* items);

#endif
