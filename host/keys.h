/* keys.h: the host's one vocabulary of keys, and the reading of keys from the
 * terminal's stream: Alt joined to its key, and one key of look-ahead so that
 * a screen can leave its redraw until the keys already typed (a paste) are
 * handled. The terminal turns curses' codes into these keys where it reads
 * them (terminal.cpp); nothing else knows curses' codes. */
#ifndef HOST_KEYS_H
#define HOST_KEYS_H

#include <stdint.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

/* A key: a typed character by its Unicode value (control characters
 * included), or one of the keys below, numbered past every character; a key
 * pressed with Alt has KeyAlt added. One integer, so a key table is a plain
 * array and one comparison finds a binding. */
enum Key : int32_t {
    KeyTab = '\t',
    KeyReturn = '\r',
    KeyLineFeed = '\n',
    KeyEscape = 0x1B,
    KeySpace = ' ',
    KeyDel = 0x7F, /* what most terminals send for Backspace */

    KeyUp = 0x110000,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyHome,
    KeyEnd,
    KeyPageUp,
    KeyPageDown,
    KeyBackspace, /* Backspace, on a terminal that gives it a code of its own */
    KeyDelete,
    KeyEnter,     /* the keypad's Enter, where it has a code of its own */
    KeyBackTab,   /* Shift-Tab */
    KeyCtrlInsert,
    KeyF1,
    KeyF10 = KeyF1 + 9,
    KeyResize,    /* the screen is to be drawn again: a new size, or back from a suspension */
    KeyOther,     /* a key the host has no use for */
    KeyEnding,    /* no key will come: the terminal is gone or the host was told
                     to end; every screen closes on it. No key a terminal sends
                     is taken for it. */

    KeyAlt = 0x1000000,
};

/* The key that Ctrl and letter send. */
constexpr Key Ctrl(char letter)
{
    return static_cast<Key>(letter - 'A' + 1);
}

/* Function key F1 to F10. */
constexpr Key FunctionKey(int number)
{
    return static_cast<Key>(KeyF1 + number - 1);
}

constexpr Key WithAlt(Key key)
{
    return static_cast<Key>(key | KeyAlt);
}

constexpr bool HasAlt(Key key)
{
    return (key & KeyAlt) != 0;
}

/* A character typed without Alt that the screens take as text: not a
 * control character, not DEL, not a key of its own. */
constexpr bool IsPrintable(Key key)
{
    return key >= 0x20 && key != KeyDel && key < KeyUp;
}

/* The key's name as the help gives it: "Enter", "Ctrl-R", "F1", "Shift-Tab";
 * empty for the keys that no one presses (KeyResize, KeyOther, KeyEnding).
 * Codes that terminals send for one key share its name. */
std::wstring KeyName(Key key);

/* One key of a key bar: its name and what it does. */
struct KeyHint {
    std::wstring name;
    std::wstring label;
};

/* Reads keys from a source and joins Alt to its key: terminals send Alt+key
 * as Escape followed at once by the key, so an Escape that another key
 * follows at once is that key with Alt, and an Escape alone is Escape. */
class KeyStream {
public:
    /* The source gives the terminal's next key. With wait it blocks until one
     * comes (KeyEnding once none will); without, it gives only a key that has
     * already arrived, and nothing when none has. */
    using Source = std::function<std::optional<Key>(bool wait)>;

    explicit KeyStream(Source source);

    /* Waits for the next key. */
    Key Next();

    /* True when a key has already arrived, so that Next will not wait. */
    bool Waiting();

private:
    Key Joined(Key first);

    Source source_;
    std::deque<Key> held_; /* keys read ahead, given out first */
};

#endif
