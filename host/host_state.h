/* host_state.h: the one record of what the host's main screen holds. main
 * makes it, the main screen's loop changes it through the commands, the
 * views draw from it, and the dialog and message services reach it through
 * the module number that the plug-in gives back with every call. */
#ifndef HOST_HOST_STATE_H
#define HOST_HOST_STATE_H

#include "command_line.h"
#include "panel.h"
#include "plugin.h"
#include "terminal.h"

#include <string>

/* What the last run wrote to standard output and error. */
struct RunOutput {
    std::wstring module;  /* the module it ran, as the status line names it */
    std::string bytes;    /* the end of what it wrote */
    size_t dropped = 0;   /* bytes written before those kept */
};

struct HostState {
    const Plugin* plugin = nullptr; /* the loaded plug-in */
    std::wstring prefix;            /* its command prefix, readable */
    Panel panel;                    /* the folder shown, the process's current folder too */
    CommandLine line;               /* what is being typed */
    std::wstring status;            /* the one-line message above the command line */
    ScreenSize screen = {0, 0};     /* the terminal's size, as of the main screen's last round */
    bool afterEscape = false;       /* the last key was Esc alone on an empty command line */
    bool functionKeys = true;       /* the terminal has an F10 key */
    bool mainShown = false;         /* the main screen runs, so dialogs are drawn over it */
    int showings = 0;               /* dialogs and messages shown since start */
    bool inProcess = false;         /* applets run inside the host, for a debugger */
    RunOutput output;               /* the last run's output, for Ctrl-O */
};

#endif
