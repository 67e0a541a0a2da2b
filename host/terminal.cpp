/* terminal.cpp: the ncursesw screen's start, end and key reading. */
#include "terminal.h"

#include "draw.h"

#include <curses.h>
#include <errno.h>
#include <stdio.h>

namespace {

SCREEN* terminalScreen = nullptr;

/* Escape alone must close a dialog quickly; sequences from a terminal come
 * far faster than this. */
constexpr int EscapeDelayMs = 25;

} // namespace

bool StartTerminal(std::string* error)
{
    terminalScreen = newterm(nullptr, stdout, stdin);
    if (terminalScreen == nullptr) {
        *error = "cannot start the terminal (is TERM set to a known terminal?)";
        return false;
    }
    set_term(terminalScreen);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(EscapeDelayMs);
    StartStyles();
    return true;
}

void StopTerminal()
{
    if (terminalScreen == nullptr)
        return;
    endwin();
    delscreen(terminalScreen);
    terminalScreen = nullptr;
}

bool TerminalStarted()
{
    return terminalScreen != nullptr;
}

Key ReadKey()
{
    /* A few failed reads in a row, other than interruptions, mean that the
     * terminal is gone. */
    for (int failures = 0; failures < 100;) {
        wint_t value = 0;
        errno = 0;
        const int kind = get_wch(&value);
        if (kind == KEY_CODE_YES)
            return {true, value};
        if (kind == OK)
            return {false, value};
        if (errno != EINTR)
            ++failures;
    }
    return {true, HangUpKey};
}

void RefuseKey()
{
    beep();
}

void PlaceCursor(int y, int x)
{
    if (y < 0) {
        curs_set(0);
        return;
    }
    curs_set(1);
    move(y, x);
}
