/* terminal.cpp: the ncursesw screen's start and end, the terminal's giving
 * back on the ways out that skip the end, key reading with curses' codes
 * turned into the host's keys, and what the host sends besides curses'
 * drawing (the cursor's visibility, a scroll of rows), queued in curses' own
 * output so that each refresh stays one write.
 *
 * The termination signals and SIGWINCH stay blocked except while the host
 * waits for a key in ppoll, so that one arriving just before the wait still
 * ends it at once. */
#include "terminal.h"

#include "draw.h"
#include "exit_status.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

/* curses' own output function, exported by its terminfo library since
 * ncurses 5.0 though no header declares it: it appends to the screen's output
 * buffer, which the next refresh sends in one write. putp and mvcur go
 * through stdio instead, in a write of their own. */
extern "C" int _nc_outch(int c);

namespace {

/* Escape alone must close a dialog quickly; sequences from a terminal come
 * far faster than this. */
constexpr int EscapeDelayMs = 25;

/* Reads that fail in a row, with input said to be ready, before the
 * terminal counts as gone. */
constexpr int FailedReadsOfALostTerminal = 100;

/* What xterm, tmux and most emulators send for Ctrl-Insert, and the code
 * that curses gives it when the terminal description does not name the
 * key: one beyond curses' codes. */
const char CtrlInsertSequence[] = "\x1b[2;5~";
constexpr int DefinedCtrlInsertCode = 0x7000;

/* The signals that end the host: noted, and the key reading then gives
 * KeyEnding. */
constexpr int TerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

std::optional<Key> TerminalKey(bool wait);
bool OpenTerminalCopies();
void CloseTerminalCopies();

/* Everything the host knows of the terminal, in one record. */
struct TerminalState {
    SCREEN* screen = nullptr;
    /* The terminal's own descriptors, copies of standard input and output
     * taken at start, which curses reads and writes: a run's child points
     * its standard descriptors elsewhere and still draws dialogs here. */
    FILE* input = nullptr;
    FILE* output = nullptr;
    int inputFd = STDIN_FILENO;
    int outputFd = STDOUT_FILENO;
    /* 1 in a run's child: the terminal stays the host's, so no way out of
     * the child gives it back. */
    volatile sig_atomic_t inRunChild = 0;
    /* 1 while the terminal is in the host's hands; the ways out that skip
     * StopTerminal read it in a signal handler. */
    volatile sig_atomic_t taken = 0;
    /* The modes before the host took the terminal. */
    struct termios shellModes = {};
    bool haveShellModes = false;
    /* What leaves the host's screen: cancel a half-written control sequence,
     * plain attributes and colours, the cursor shown, keypad and alternate
     * screen off. Made once from the terminal's description at start. */
    char leaveSequence[512] = {};
    size_t leaveLength = 0;
    /* Whether the terminal shows the cursor, as last sent: 1 shown, 0
     * hidden, -1 not known (before the first screen, and after a suspension,
     * when the shell may have changed it). curs_set would send its sequence
     * and flush at once, a write of its own before the update. */
    int cursorShown = -1;
    /* The signal mask before the host took the terminal, and the one while
     * it waits for a key: the same without the held signals. */
    sigset_t maskBefore = {};
    sigset_t waitMask = {};
    /* The termination signal that has arrived, or 0. */
    volatile sig_atomic_t terminationSignal = 0;
    /* The status the host ends with once a termination signal or the
     * terminal's loss has ended it; ExitQuit until then. */
    int endingStatus = ExitQuit;
    /* The code curses gives Ctrl-Insert: the terminal description's own
     * when it names the key, else DefinedCtrlInsertCode. */
    int ctrlInsertCode = DefinedCtrlInsertCode;
    KeyStream keys{TerminalKey};
};

TerminalState terminal;

/* ---- Giving the terminal back at once -------------------------------------- */

/* Writes all of bytes to standard output; async-signal-safe. */
void WriteAll(const char* bytes, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t written = write(terminal.outputFd, bytes + done, size - done);
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
}

/* True when the terminal description's capability name has a value. */
bool HasCapability(const char* name)
{
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

void AppendCapability(const char* name)
{
    if (!HasCapability(name))
        return;
    const char* value = tigetstr(name);
    char* sequence = terminal.leaveSequence;
    size_t& length = terminal.leaveLength;
    for (const char* c = value; *c != '\0' && length < sizeof terminal.leaveSequence; ++c) {
        /* "$<5>" asks for a delay, which a plain write cannot give. */
        if (c[0] == '$' && c[1] == '<' && strchr(c, '>') != nullptr) {
            c = strchr(c, '>');
            continue;
        }
        sequence[length++] = *c;
    }
}

void MakeLeaveSequence()
{
    terminal.leaveLength = 0;
    terminal.leaveSequence[terminal.leaveLength++] = '\x18';
    for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"})
        AppendCapability(name);
}

/* ---- Output between refreshes --------------------------------------------- */

/* Queues a capability's value, parameters applied, to go out with the next
 * refresh. */
void Queue(const char* sequence)
{
    tputs(sequence, 1, _nc_outch);
}

void SetCursorShown(bool shown)
{
    if (terminal.cursorShown == (shown ? 1 : 0))
        return;
    const char* name = shown ? "cnorm" : "civis";
    if (HasCapability(name))
        Queue(tigetstr(name));
    terminal.cursorShown = shown ? 1 : 0;
}

/* ---- Signals while the terminal is taken ----------------------------------- */

void OnTermination(int number)
{
    terminal.terminationSignal = number;
}

/* Notes the termination signals from now on. Before curses starts: it
 * installs handlers of its own only for signals that have none. */
void CatchTerminationSignals()
{
    /* No SA_RESTART: a termination signal ends the wait for a key. */
    struct sigaction termination = {};
    termination.sa_handler = OnTermination;
    sigemptyset(&termination.sa_mask);
    for (int number : TerminationSignals)
        sigaction(number, &termination, nullptr);
}

/* Blocks the termination signals and SIGWINCH, which then arrive only while
 * the host waits for a key. */
void HoldSignals()
{
    sigset_t held;
    sigemptyset(&held);
    for (int number : TerminationSignals)
        sigaddset(&held, number);
    sigaddset(&held, SIGWINCH);
    sigprocmask(SIG_BLOCK, &held, &terminal.maskBefore);
    terminal.waitMask = terminal.maskBefore;
    for (int number = 1; number < NSIG; ++number) {
        if (sigismember(&held, number) == 1)
            sigdelset(&terminal.waitMask, number);
    }
}

/* ---- Keys ------------------------------------------------------------------ */

/* Stops the process until fg, with the terminal given back meanwhile. Curses
 * gives it back and takes it again in its own SIGTSTP handler, when it has
 * installed one; the next refresh takes it again otherwise. */
void Suspend()
{
    struct sigaction current = {};
    sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler == SIG_IGN)
        return; /* no job control: nothing would bring the host back */
    /* curses shows the cursor again on the way out only when curs_set hid
     * it, which the host never calls; giving the terminal back flushes this. */
    SetCursorShown(true);
    if (current.sa_handler == SIG_DFL)
        endwin();
    raise(SIGTSTP);
    terminal.cursorShown = -1;
    clearok(curscr, TRUE);
}

/* Waits until input is ready or a held signal arrives; false when the
 * terminal is gone. */
bool WaitForInput()
{
    struct pollfd input = {terminal.inputFd, POLLIN, 0};
    const int ready = ppoll(&input, 1, nullptr, &terminal.waitMask);
    if (ready < 0)
        return errno == EINTR;
    return (input.revents & POLLIN) != 0 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

/* curses' codes of the keys that the host uses besides the function keys,
 * as the host's keys. */
constexpr struct {
    int code;
    Key key;
} CursesKeys[] = {
    {KEY_UP, KeyUp},       {KEY_DOWN, KeyDown},           {KEY_LEFT, KeyLeft},  {KEY_RIGHT, KeyRight},
    {KEY_HOME, KeyHome},   {KEY_END, KeyEnd},             {KEY_PPAGE, KeyPageUp}, {KEY_NPAGE, KeyPageDown},
    {KEY_BACKSPACE, KeyBackspace}, {KEY_DC, KeyDelete},   {KEY_ENTER, KeyEnter}, {KEY_BTAB, KeyBackTab},
    {KEY_RESIZE, KeyResize},
};

/* The host's key for a code of curses' own. */
Key KeyOfCode(int code)
{
    if (code == terminal.ctrlInsertCode)
        return KeyCtrlInsert;
    if (code >= KEY_F(1) && code <= KEY_F(10))
        return FunctionKey(code - KEY_F0);
    for (const auto& known : CursesKeys) {
        if (known.code == code)
            return known.key;
    }
    return KeyOther;
}

/* The host's key for a character: past Unicode's range there is none. */
Key KeyOfCharacter(wint_t value)
{
    return value < static_cast<wint_t>(KeyUp) ? static_cast<Key>(value) : KeyOther;
}

/* The terminal's next key: see KeyStream::Source. */
std::optional<Key> TerminalKey(bool wait)
{
    for (int failures = 0;;) {
        if (terminal.endingStatus == ExitQuit && terminal.terminationSignal != 0)
            terminal.endingStatus = ExitSignal + terminal.terminationSignal;
        if (terminal.endingStatus != ExitQuit)
            return KeyEnding;
        wint_t value = 0;
        nodelay(stdscr, TRUE);
        const int kind = get_wch(&value);
        nodelay(stdscr, FALSE);
        if (kind == KEY_CODE_YES)
            return KeyOfCode(static_cast<int>(value));
        if (kind == OK && value == static_cast<wint_t>(Ctrl('Z'))) {
            Suspend();
            return KeyResize;
        }
        if (kind == OK)
            return KeyOfCharacter(value);
        if (!wait)
            return std::nullopt;
        /* Input said to be ready that gives no key, again and again, is a
         * terminal that has gone. */
        if (!WaitForInput() || ++failures >= FailedReadsOfALostTerminal)
            terminal.endingStatus = ExitSignal + SIGHUP;
    }
}

/* ---- The terminal's own descriptors --------------------------------------- */

/* Copies standard input and output for curses, above the standard three and
 * closed on exec; false with errno set when one cannot be made. */
bool OpenTerminalCopies()
{
    terminal.inputFd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    terminal.outputFd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (terminal.inputFd >= 0)
        terminal.input = fdopen(terminal.inputFd, "r");
    if (terminal.outputFd >= 0)
        terminal.output = fdopen(terminal.outputFd, "w");
    if (terminal.input != nullptr && terminal.output != nullptr)
        return true;
    const int error = errno;
    if (terminal.input == nullptr && terminal.inputFd >= 0)
        close(terminal.inputFd);
    if (terminal.output == nullptr && terminal.outputFd >= 0)
        close(terminal.outputFd);
    CloseTerminalCopies();
    errno = error;
    return false;
}

void CloseTerminalCopies()
{
    for (FILE** file : {&terminal.input, &terminal.output}) {
        if (*file != nullptr)
            fclose(*file);
        *file = nullptr;
    }
    terminal.inputFd = STDIN_FILENO;
    terminal.outputFd = STDOUT_FILENO;
}

/* Makes Ctrl-Insert one key. */
void DefineCtrlInsert()
{
    terminal.ctrlInsertCode = key_defined(CtrlInsertSequence);
    if (terminal.ctrlInsertCode <= 0) {
        terminal.ctrlInsertCode = DefinedCtrlInsertCode;
        define_key(CtrlInsertSequence, terminal.ctrlInsertCode);
    }
}

} // namespace

bool TerminalCanPlaceCursor(std::string* error)
{
    int result = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &result) != OK)
        return true;
    const bool canPlace = HasCapability("cup");
    del_curterm(cur_term);
    cur_term = nullptr;
    if (!canPlace) {
        const char* name = getenv("TERM");
        *error = std::string("the terminal TERM=") + (name != nullptr ? name : "") +
                 " cannot place the cursor; run the host in a full-screen terminal (TERM=xterm-256color, say)";
    }
    return canPlace;
}

bool StartTerminal(std::string* error)
{
    CatchTerminationSignals();
    if (!OpenTerminalCopies()) {
        *error = std::string("cannot start the terminal: ") + strerror(errno);
        return false;
    }
    terminal.haveShellModes = tcgetattr(terminal.outputFd, &terminal.shellModes) == 0;
    terminal.screen = newterm(nullptr, terminal.output, terminal.input);
    if (terminal.screen == nullptr) {
        CloseTerminalCopies();
        *error = "cannot start the terminal (is TERM set to a known terminal?)";
        return false;
    }
    set_term(terminal.screen);
    MakeLeaveSequence();
    terminal.taken = 1;
    HoldSignals();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    DefineCtrlInsert();
    set_escdelay(EscapeDelayMs);
    StartStyles();
    /* Until a screen has once been given back and taken again, ncurses
     * counts it as starting and sends its output at every cursor movement:
     * several writes to the terminal for one key. Giving it back and taking
     * it again here, before anything is drawn, makes each refresh one write. */
    endwin();
    refresh();
    return true;
}

void StopTerminal()
{
    if (terminal.screen == nullptr)
        return;
    if (terminal.taken) {
        terminal.taken = 0;
        SetCursorShown(true);
        endwin();
    }
    delscreen(terminal.screen);
    terminal.screen = nullptr;
    CloseTerminalCopies();
    sigprocmask(SIG_SETMASK, &terminal.maskBefore, nullptr);
}

bool TerminalStarted()
{
    return terminal.screen != nullptr && terminal.taken;
}

void RestoreTerminalNow()
{
    if (!terminal.taken || terminal.inRunChild)
        return;
    terminal.taken = 0;
    WriteAll(terminal.leaveSequence, terminal.leaveLength);
    if (terminal.haveShellModes)
        tcsetattr(terminal.outputFd, TCSADRAIN, &terminal.shellModes);
}

Key ReadKey()
{
    return terminal.keys.Next();
}

bool KeyWaiting()
{
    return terminal.keys.Waiting();
}

int EndingStatus()
{
    return terminal.endingStatus;
}

ScreenSize TerminalSize()
{
    return {LINES, COLS};
}

bool TerminalHasFunctionKeys()
{
    return HasCapability("kf10");
}

void WriteToTerminal(const std::string& bytes)
{
    WriteAll(bytes.data(), bytes.size());
}

void RefuseKey()
{
    beep();
}

bool ScrollRows(int top, int bottom, int n)
{
    const char* scroll = n > 0 ? "ind" : "ri";
    /* Without back-colour erase the terminal fills the row it opens with its
     * own background, not the panel's, which curses would not know. */
    if ((n != 1 && n != -1) || top < 0 || bottom >= LINES || bottom - top < 2 || !HasCapability("csr") ||
        !HasCapability(scroll) || !HasCapability("cup") || (has_colors() && !tigetflag("bce")))
        return false;
    /* Setting the region leaves the cursor anywhere: it goes back to where
     * curses counts it to be, saved and restored where the terminal can
     * (4 bytes on xterm, against 8 to place it). */
    const bool save = HasCapability("sc") && HasCapability("rc");
    if (save)
        Queue(tigetstr("sc"));
    const char* region = tigetstr("csr");
    Queue(tiparm(region, top, bottom));
    /* A terminal that scrolls its region by a count does so wherever the
     * cursor is (4 bytes on xterm); otherwise the cursor goes to the
     * region's edge and the line feed or reverse line feed scrolls it. */
    const char* scrollBy = n > 0 ? "indn" : "rin";
    if (HasCapability(scrollBy)) {
        Queue(tiparm(tigetstr(scrollBy), 1));
    } else {
        Queue(tiparm(tigetstr("cup"), n > 0 ? bottom : top, 0));
        Queue(tigetstr(scroll));
    }
    /* The region is the whole screen again. In the ANSI form of the
     * sequence, given without its two numbers it means that (3 bytes on
     * xterm, against 8 with them). */
    if (strcmp(region, "\033[%i%p1%d;%p2%dr") == 0)
        Queue("\033[r");
    else
        Queue(tiparm(region, 0, LINES - 1));
    if (save) {
        Queue(tigetstr("rc"));
    } else {
        int y = 0;
        int x = 0;
        getyx(curscr, y, x);
        Queue(tiparm(tigetstr("cup"), y, x));
    }
    /* curses' record of the terminal moves with it, and so does its record of
     * the last screen shown: the moved rows then count as unchanged, and the
     * next refresh draws only the row opened and what else differs. */
    for (WINDOW* window : {curscr, newscr}) {
        int savedTop = 0;
        int savedBottom = 0;
        wgetscrreg(window, &savedTop, &savedBottom);
        const bool scrolled = is_scrollok(window);
        scrollok(window, TRUE);
        wsetscrreg(window, top, bottom);
        wscrl(window, n);
        wsetscrreg(window, savedTop, savedBottom);
        scrollok(window, scrolled);
    }
    wtouchln(newscr, top, bottom - top + 1, 0);
    return true;
}

/* ---- Runs in a child process ---------------------------------------------- */

int TerminalOutputDescriptor()
{
    return terminal.outputFd;
}

void MarkRunChild()
{
    terminal.inRunChild = 1;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigset_t ending;
    sigemptyset(&ending);
    for (int number : TerminationSignals) {
        sigaction(number, &byDefault, nullptr);
        sigaddset(&ending, number);
    }
    for (int number : {SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD})
        sigaction(number, &byDefault, nullptr);
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

bool HandTerminalTo(pid_t group)
{
    /* A process outside the foreground group may change it only with
     * SIGTTOU held, which would stop it otherwise. */
    sigset_t ttou;
    sigset_t before;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &before);
    const bool handed = tcsetpgrp(terminal.outputFd, group) == 0;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return handed;
}

void LetInterruptKeyThrough(bool live)
{
    struct termios modes;
    if (!terminal.inRunChild || tcgetattr(terminal.outputFd, &modes) != 0)
        return;
    /* Only the run's own group may get the signal: never the host's. */
    if (live && tcgetpgrp(terminal.outputFd) != getpgrp())
        return;
    if (live) {
        modes.c_lflag |= ISIG;
        /* A stopped run would leave the host waiting with no key to go on. */
        modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    } else {
        modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    }
    tcsetattr(terminal.outputFd, TCSANOW, &modes);
}

int WaitForRunEvents(struct pollfd* fds, nfds_t count, int timeoutMs)
{
    const struct timespec timeout = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    return ppoll(fds, count, timeoutMs < 0 ? nullptr : &timeout, &terminal.waitMask);
}

int TerminationArrived()
{
    return terminal.terminationSignal;
}

void NoteTerminalLost()
{
    if (terminal.endingStatus == ExitQuit)
        terminal.endingStatus = ExitSignal + SIGHUP;
}

void TakeTerminalBack()
{
    /* Whatever the run left half written is cancelled, and the host's own
     * modes apply again. */
    WriteAll("\x18", 1);
    reset_prog_mode();
    struct winsize size = {};
    if (ioctl(terminal.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        is_term_resized(size.ws_row, size.ws_col))
        resize_term(size.ws_row, size.ws_col);
    RepaintWholeScreen();
}

void RepaintWholeScreen()
{
    terminal.cursorShown = -1;
    clearok(curscr, TRUE);
}

void PlaceCursor(int y, int x)
{
    SetCursorShown(y >= 0);
    if (y >= 0)
        move(y, x);
}
