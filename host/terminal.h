/* terminal.h: starting and stopping the full-screen terminal, and reading
 * keys from it. */
#ifndef HOST_TERMINAL_H
#define HOST_TERMINAL_H

#include <wchar.h>

#include <string>

/* One key press: a function key (code true, value a KEY_ constant of curses)
 * or a character (code false). */
struct Key {
    bool code;
    wint_t value;
};

/* Sent when the terminal is gone and no key will come again; every screen
 * closes on it. */
constexpr wint_t HangUpKey = 01000;

/* Takes over the terminal on standard input and output: full screen, keys
 * one at a time, no echo, a short Escape delay. On failure returns false
 * with the reason in *error and leaves the terminal as it was. */
bool StartTerminal(std::string* error);

/* Gives the terminal back as it was. Does nothing when not started. */
void StopTerminal();

/* True between StartTerminal and StopTerminal. */
bool TerminalStarted();

/* Waits for the next key; window size changes come as KEY_RESIZE. */
Key ReadKey();

/* Sounds the bell for a refused key. */
void RefuseKey();

/* Shows the cursor at a cell, or hides it when y is negative. */
void PlaceCursor(int y, int x);

#endif
