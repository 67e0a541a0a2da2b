/* key_tables.h: what each screen does with a key: the main screen, dialogs
 * and messages each read one table from key to action. A key that a table
 * does not hold is typed when it is a printable character without Alt, and
 * ignored otherwise. */
#ifndef HOST_KEY_TABLES_H
#define HOST_KEY_TABLES_H

#include "dialog_logic.h"
#include "keys.h"

enum class MainAction {
    Quit,
    Help,
    Enter,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Backspace,
    Delete,
    Older,     /* the previous command of the history */
    Newer,     /* the next one */
    ClearLine, /* empty the command line */
    Type,      /* a printable character for the command line */
    Ignore,    /* a key the main screen does not use */
};

/* The main screen's action for key. */
MainAction MainActionOf(Key key);

/* The dialog's meaning of key; false for keys it ignores. While the dialog is
 * not shown (the terminal is too small for it), only Cancel acts, so nothing
 * is changed or pressed unseen. */
bool DialogInputOf(Key key, bool shown, DialogInput* input);

enum class MessageAction { Close, Cancel, Ignore };

/* A message's action for key; while it is not shown only Cancel acts. */
MessageAction MessageActionOf(Key key, bool shown);

#endif
