/* key_tables.h: where every key of the host is bound. The main screen, its
 * command line, dialogs and messages each read one table from key to action,
 * all through one lookup; the key bars' hints sit beside the tables, so a key
 * and its hint change together. A key that a table does not hold is typed
 * when it is a printable character without Alt, and ignored otherwise. */
#ifndef HOST_KEY_TABLES_H
#define HOST_KEY_TABLES_H

#include "dialog_logic.h"
#include "host.h"
#include "keys.h"

#include <string>
#include <vector>

/* ---- The main screen ------------------------------------------------------- */

enum class MainAction {
    Quit,
    Help,
    Enter,          /* run the command line, or open the entry under the cursor */
    Reread,         /* read the panel's folder again */
    Escape,         /* empty the command line; on an empty one, wait for a digit */
    PanelUp,
    PanelDown,
    PanelPageUp,
    PanelPageDown,
    PanelFirst,
    PanelLast,
    LineLeft,
    LineRight,
    LineHome,
    LineEnd,
    LineBackspace,
    LineDelete,
    LineDeleteToEnd,   /* delete from the cursor to the end */
    LineDeleteWordLeft, /* delete the word left of the cursor */
    Older,          /* the previous command of the history */
    Newer,          /* the next one */
    ClearLine,      /* empty the command line */
    Type,           /* a printable character for the command line */
    Ignore,         /* a key the main screen does not use */
};

/* What the main screen's lookup needs beyond the key. */
struct MainKeyContext {
    bool lineHasText;  /* the command line holds text: editing keys act on it */
    bool afterEscape;  /* the key before was Esc alone on an empty command line */
};

/* The main screen's action for key. With text on the command line its own
 * table comes first (Up walks the history, Home goes to the line's start);
 * without, the screen's table alone (Up moves in the panel). On an empty
 * command line a digit after Esc, or with Alt (a terminal sends Esc and a
 * digit typed quickly as one Alt+digit), acts as F1 to F10, Esc 0 as F10. */
MainAction MainActionOf(Key key, MainKeyContext context);

/* ---- Dialogs and messages ------------------------------------------------- */

/* The dialog's meaning of key; false for keys it ignores. While the dialog is
 * not shown (the terminal is too small for it), only Cancel acts, so nothing
 * is changed or pressed unseen. */
bool DialogInputOf(Key key, bool shown, DialogInput* input);

enum class MessageAction { Close, Cancel, ScrollUp, ScrollDown, Ignore };

/* A message's action for key; while it is not shown only Cancel acts. */
MessageAction MessageActionOf(Key key, bool shown);

/* ---- Key bars ------------------------------------------------------------- */

/* One key of a key bar: its name and what it does. */
struct KeyHint {
    std::wstring name;
    std::wstring label;
};

/* The main screen's key bar. Without function keys on the terminal, F1 and
 * F10 are named by their Esc and digit. */
std::vector<KeyHint> MainKeyHints(bool functionKeys);

/* The dialog's key bar: the keys that act on an item of type itemType (an
 * ItemEdit, ItemCheckBox, ItemRadioButton or ItemButton; any other type when
 * nothing has the focus), and Tab and Esc always. */
std::vector<KeyHint> DialogKeyHints(int itemType);

/* The message's key bar; scrolling keys when its lines do not all fit. */
std::vector<KeyHint> MessageKeyHints(bool scrolls);

/* ---- For the tables' own test --------------------------------------------- */

struct BoundKey {
    KeyKind kind;
    wint_t value;
    bool alt;
};

struct KeyTable {
    const char* name;
    std::vector<BoundKey> keys;
};

/* Every table's keys, in the tables' order. */
std::vector<KeyTable> AllKeyTables();

#endif
