/* tmux_session.h: one program running in a tmux window of its own, typed at
 * and read back through tmux's send-keys and capture-pane.
 *
 * Each session runs its own tmux server on a socket in a private folder, so
 * tests can run side by side, and server, socket and folder go when the
 * session does. Waiting is
 * bounded and polls the screen; nothing depends on how fast the program is. */
#ifndef TESTS_E2E_TMUX_SESSION_H
#define TESTS_E2E_TMUX_SESSION_H

#include "temp_folder.h"

#include <functional>
#include <string>
#include <vector>

/* What a program run to its end gave back. */
struct ProgramResult {
    int status;         /* its exit status, -1 when it could not run or did not exit */
    std::string output; /* what it wrote to standard output, and error when asked */
};

/* Runs command (the program's path first) with standard input from /dev/null
 * and the environment given, and waits for it to end. Standard error joins
 * standard output when withErrors, else it goes to /dev/null. */
ProgramResult RunProgram(const std::vector<std::string>& command, char* const* environment, bool withErrors);

class TmuxSession {
public:
    TmuxSession();
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    /* Starts command in folder, in a window of columns x rows with a UTF-8
     * locale; the window stays after the program ends, to read its status.
     * False with the reason in *error when tmux cannot start it. */
    bool Start(const std::string& folder, const std::vector<std::string>& command, int columns, int rows,
               std::string* error);

    /* The window's text now, one line per row. */
    std::string Screen();

    /* Types text as it stands. */
    void Type(const std::string& text);

    /* Presses keys by tmux's names: "Enter", "Escape", "Tab", "BTab", "F10". */
    void Press(const std::vector<std::string>& keys);

    /* Resizes the window. */
    void Resize(int columns, int rows);

    /* Polls the screen until ready says yes, or a generous bound passes;
     * returns whether it did, leaving the last screen in *screen. */
    bool WaitFor(const std::function<bool(const std::string&)>& ready, std::string* screen);

    /* Waits for the program to end; true with its exit status in *status,
     * or 128 and the signal's number when a signal ended it. */
    bool WaitForExit(int* status);

    /* Runs one tmux command against this session's server. */
    ProgramResult Run(const std::vector<std::string>& arguments);

private:
    TempFolder temp_{"host-e2e"}; /* a private folder for the two files below */
    std::string folder_ = temp_.Text();
    std::string socket_;     /* the private server's socket */
    std::string configFile_; /* the server's configuration */
};

/* True when screen holds text. */
bool Shows(const std::string& screen, const std::string& text);

#endif
