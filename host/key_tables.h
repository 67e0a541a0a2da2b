/* key_tables.h: where every key of the host is bound. Each part of a screen
 * (the main screen itself, its panel and its command line, dialogs,
 * messages) has one table from key to what that part does, all read by one
 * lookup; the key bars' hints sit beside the tables, so a key and its hint
 * change together. A key that no table holds is typed when it is printable
 * (keys.h), and ignored otherwise. */
#ifndef HOST_KEY_TABLES_H
#define HOST_KEY_TABLES_H

#include "command_line.h"
#include "dialog_logic.h"
#include "keys.h"
#include "panel.h"

#include <variant>
#include <vector>

/* ---- The main screen ------------------------------------------------------- */

/* What the main screen itself does; its panel and command line have their
 * own actions (PanelStep, LineAction). */
enum class ScreenAction {
    Quit,
    Help,
    Run,    /* run the command line, or open the entry under the cursor */
    Reread, /* read the panel's folder again, and repaint */
    Repaint, /* draw the whole screen anew */
    Output, /* show the last run's output */
    Escape, /* empty the command line; on an empty one, wait for a digit */
};

/* A printable character for the command line. */
struct TypedCharacter {
    wchar_t character;
    bool operator==(const TypedCharacter&) const = default;
};

/* What a key does on the main screen: the part it is bound to with that
 * part's own action, a character typed, or nothing (std::monostate). */
using MainAction = std::variant<std::monostate, ScreenAction, PanelStep, LineAction, TypedCharacter>;

/* What the main screen's lookup needs beyond the key. */
struct MainKeyContext {
    bool lineHasText;  /* the command line holds text */
    bool afterEscape;  /* the key before was Esc alone on an empty command line */
};

/* The main screen's action for key. The command line and the panel both
 * bind Up, Down, Home and End: while the line holds text they go to it (Up
 * walks the history, Home goes to the line's start), else to the panel. On
 * an empty command line a digit after Esc, or with Alt (a terminal sends Esc
 * and a digit typed quickly as one Alt+digit), acts as F1 to F10, Esc 0 as
 * F10. */
MainAction MainActionOf(Key key, MainKeyContext context);

/* ---- Dialogs and messages ------------------------------------------------- */

/* The dialog's meaning of key; false for keys it ignores. While the dialog is
 * not shown (the terminal is too small for it), only Cancel acts, so nothing
 * is changed or pressed unseen. */
bool DialogInputOf(Key key, bool shown, DialogInput* input);

enum class MessageAction {
    Choose,         /* close with the button that has the focus */
    Cancel,         /* close with -1 */
    NextButton,     /* the focus to the button on the right, from the last to the first */
    PreviousButton, /* the focus to the button on the left, from the first to the last */
    ScrollUp,
    ScrollDown,
    Ignore,
};

/* A message's action for key; while it is not shown only Cancel acts. */
MessageAction MessageActionOf(Key key, bool shown);

/* ---- Key bars ------------------------------------------------------------- */

/* The main screen's key bar. Without function keys on the terminal, F1 and
 * F10 are named by their Esc and digit. */
std::vector<KeyHint> MainKeyHints(bool functionKeys);

/* The dialog's key bar: the keys that act on an item of type itemType (an
 * ItemEdit, ItemCheckBox, ItemRadioButton or ItemButton; any other type when
 * nothing has the focus), and Tab and Esc always. */
std::vector<KeyHint> DialogKeyHints(int itemType);

/* The message's key bar: the keys between buttons when it has more than
 * one, scrolling keys when its lines do not all fit. */
std::vector<KeyHint> MessageKeyHints(int buttons, bool scrolls);

/* ---- For the tables' own test --------------------------------------------- */

struct KeyTable {
    const char* name;
    std::vector<Key> keys;
};

/* Every table's keys, in the tables' order. */
std::vector<KeyTable> AllKeyTables();

#endif
