/* keys.h: a key as the host's screens receive it, and the reading of keys
 * from the terminal's stream: Alt joined to its key, and one key of look-ahead
 * so that a screen can leave its redraw until the keys already typed (a paste)
 * are handled. */
#ifndef HOST_KEYS_H
#define HOST_KEYS_H

#include <wchar.h>

#include <deque>
#include <functional>
#include <optional>

enum class KeyKind {
    Character, /* a typed character or control character */
    Function,  /* a function key: value is a KEY_ constant of curses */
    Ending,    /* no key will come: the terminal is gone or the host was told
                  to end; every screen closes on it */
};

struct Key {
    KeyKind kind;
    wint_t value; /* the character or the KEY_ constant; 0 for Ending */
    bool alt;     /* pressed with Alt */
};

/* The key that closes every screen. Its kind is its own, so no key a terminal
 * sends can be taken for it. */
constexpr Key EndingKey = {KeyKind::Ending, 0, false};

constexpr wint_t EscapeCharacter = 0x1B;

/* Ctrl-Insert, a function key that curses has no constant for: the terminal
 * gives it this value, past every code of curses' own. */
constexpr wint_t CtrlInsertKey = 0x7F0001;

/* Reads keys from a source and joins Alt to its key: terminals send Alt+key
 * as Escape followed at once by the key, so an Escape that another key
 * follows at once is that key with Alt, and an Escape alone is Escape. */
class KeyStream {
public:
    /* The source gives the terminal's next key. With wait it blocks until one
     * comes (the Ending key once none will); without, it gives only a key that
     * has already arrived, and nothing when none has. */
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
