/* terminal.h: taking over the terminal and giving it back, on every way out,
 * reading keys from it, and what goes out with a refresh besides curses'
 * drawing.
 *
 * The terminal runs in raw mode: Ctrl-C, Ctrl-\ and Ctrl-Z reach the host as
 * keys, never as signals. Ctrl-Z suspends the host with the terminal given
 * back, and fg takes it again. SIGTERM, SIGHUP and SIGINT, once the terminal
 * is started, are noted: from then on every key read is KeyEnding, the
 * screens close, and the host ends with EndingStatus(). */
#ifndef HOST_TERMINAL_H
#define HOST_TERMINAL_H

#include "keys.h"

#include <poll.h>
#include <sys/types.h>

#include <string>

/* Takes over the terminal on standard input and output: full screen, raw
 * keys one at a time, no echo, a short Escape delay, the termination signals
 * noted. On failure returns false with the reason in *error and leaves the
 * terminal as it was. */
bool StartTerminal(std::string* error);

/* True when the terminal that TERM names can place the cursor; false with
 * the reason in *error for one that cannot (TERM=dumb), on which a screen
 * would be drawn as garbage. A TERM that names no known terminal passes
 * here and is refused by StartTerminal. Changes nothing on the terminal. */
bool TerminalCanPlaceCursor(std::string* error);

/* Gives the terminal back as it was. Does nothing when not started. */
void StopTerminal();

/* True between StartTerminal and the terminal's giving back. */
bool TerminalStarted();

/* Gives the terminal back at once, its modes as before StartTerminal and the
 * normal screen shown, for the ways out that never reach StopTerminal (a
 * crash, exit() in a module). Async-signal-safe; does nothing when the
 * terminal is not taken. */
void RestoreTerminalNow();

/* Waits for the next key, curses' codes turned into the host's keys. Window
 * size changes come as KeyResize, and so does the return from a suspension,
 * since the screen is to be drawn again. Once a termination signal has
 * arrived or the terminal is gone, every call gives KeyEnding. */
Key ReadKey();

/* True when a key has already arrived: a screen leaves its redraw until
 * those keys are handled, so a paste costs one redraw. */
bool KeyWaiting();

/* The status the host ends with (exit_status.h): ExitSignal plus the
 * termination signal's number once one has ended the key reading, SIGHUP's
 * for a lost terminal; ExitQuit while neither has. */
int EndingStatus();

/* The screen's size in cells. */
struct ScreenSize {
    int lines;
    int columns;
};

/* The terminal's size, as curses last learnt it. */
ScreenSize TerminalSize();

/* True when the started terminal has an F10 key. */
bool TerminalHasFunctionKeys();

/* Writes bytes to the terminal as they are, between two redraws: a control
 * sequence that curses does not know (the clipboard's). */
void WriteToTerminal(const std::string& bytes);

/* Sounds the bell for a refused key. */
void RefuseKey();

/* Moves rows top to bottom of what the terminal shows up by one line (n = 1)
 * or down (n = -1), with the terminal's scrolling region, ahead of the next
 * refresh, which then draws only the row opened and what else changed.
 * curses would move these rows itself, but it matches rows by their
 * characters alone, so it moves the cursor's bar with the names, then takes
 * the bar off the row it moved and draws the row opened, bar and all, in
 * full. False, with nothing done, when the terminal cannot do it
 * faithfully. */
bool ScrollRows(int top, int bottom, int n);

/* Shows the cursor at a cell, or hides it when y is negative, with the next
 * refresh: whatever changes goes out in the same write as the update. */
void PlaceCursor(int y, int x);

/* Makes the next refresh draw the whole screen anew, whatever the terminal
 * shows now. */
void RepaintWholeScreen();

/* ---- Runs in a child process ----------------------------------------------
 * A run's child draws its dialogs and messages on the host's terminal, while
 * the host waits. Curses reads and writes the terminal through copies of
 * standard input and output made at start, so the child may point its
 * standard descriptors elsewhere. */

/* The descriptor the terminal is written through. */
int TerminalOutputDescriptor();

/* In a run's child, first: no way out of the child gives the terminal back
 * (it stays the host's), and the termination signals end the child as they
 * end any program. */
void MarkRunChild();

/* Makes group the terminal's foreground process group; false when the
 * terminal refuses (it is not this process's controlling terminal). */
bool HandTerminalTo(pid_t group);

/* In a run's child: with live, the interrupt key raises SIGINT, so that an
 * applet's own code can be stopped, provided the child's group is the
 * terminal's foreground group; Ctrl-Z still never stops a run. Without,
 * every key is a key again, as in the host's screens. */
void LetInterruptKeyThrough(bool live);

/* Waits as ReadKey does, with the termination signals let in, for one of the
 * count descriptors to be ready, at most timeoutMs (-1: no limit). Returns
 * ppoll's result: -1 with EINTR when a signal came. */
int WaitForRunEvents(struct pollfd* fds, nfds_t count, int timeoutMs);

/* The termination signal that has arrived, or 0. */
int TerminationArrived();

/* Counts the terminal as gone: every key read from now on is KeyEnding, and
 * the host ends with SIGHUP's status. */
void NoteTerminalLost();

/* After a run: the host's terminal modes again, a size changed meanwhile
 * taken, and the whole screen repainted with the next refresh. */
void TakeTerminalBack();

#endif
