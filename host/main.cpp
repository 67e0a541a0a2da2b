/* main.cpp: the console host. It loads the launcher plug-in, takes over the
 * terminal and runs the main screen until F10; on the way out it gives the
 * terminal back before anything else.
 *
 *   host [--plugin PATH]
 *
 * Exit status: 0 after F10; 1 when the plug-in or the terminal cannot be
 * started; 2 for a wrong argument, when standard input or output is not a
 * terminal, or when the terminal cannot place the cursor (TERM=dumb); 128 + the signal's number after SIGTERM, SIGHUP or SIGINT, and
 * 129 when the terminal is gone. Only this file ends the process in these
 * ways; a crash or an exit() inside a module ends it where it happens, after
 * the terminal is given back (see signals.h).
 *
 * Where the rest lives: the main screen's loop in main_screen.cpp, what each
 * key does in key_tables.cpp, the commands (run, cd, open, re-read) in
 * commands.cpp, the drawing in the views (main_view.cpp, panel_view.cpp,
 * dialog_view.cpp, message_view.cpp), all over the one state record in
 * host_state.h. */
#include "cp866.h"
#include "host_state.h"
#include "main_screen.h"
#include "plugin.h"
#include "signals.h"
#include "terminal.h"

#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

const char Usage[] =
    "usage: host [--plugin PATH]\n"
    "Runs the console host over the launcher plug-in (by default launcher.so\n"
    "beside this program). Type \"run MODULE ARGS\" to run an applet; F10 quits.\n";

/* Reads the arguments into *pluginPath; false on a wrong one. */
bool ReadArguments(int argc, char** argv, std::string* pluginPath, bool* help)
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--plugin") == 0 && i + 1 < argc)
            *pluginPath = argv[++i];
        else if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0)
            *help = true;
        else
            return false;
    }
    return true;
}

/* The screen shows wide characters; without a UTF-8 locale from the
 * environment the host takes the C library's own UTF-8 one. */
void ChooseLocale()
{
    setlocale(LC_ALL, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

int main(int argc, char** argv)
{
    std::string pluginPath = DefaultPluginPath();
    bool help = false;
    if (!ReadArguments(argc, argv, &pluginPath, &help)) {
        fputs(Usage, stderr);
        return 2;
    }
    if (help) {
        fputs(Usage, stdout);
        return 0;
    }
    ChooseLocale();
    GuardWaysOut();

    /* Start-up, in order; a failed step undoes the ones before it. */
    std::string error;
    HostState state;
    Plugin plugin;
    if (!LoadPlugin(pluginPath, &state, &plugin, &error)) {
        fprintf(stderr, "host: %s\n", error.c_str());
        return 1;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        UnloadPlugin(&plugin);
        fputs("host: standard input and output must be a terminal\n", stderr);
        return 2;
    }
    if (!TerminalCanPlaceCursor(&error)) {
        UnloadPlugin(&plugin);
        fprintf(stderr, "host: %s\n", error.c_str());
        return 2;
    }
    if (!StartTerminal(&error)) {
        UnloadPlugin(&plugin);
        fprintf(stderr, "host: %s\n", error.c_str());
        return 1;
    }

    state.plugin = &plugin;
    state.prefix = Cp866TextToVisible(plugin.prefix);
    const int status = RunMainScreen(state);

    StopTerminal();
    UnloadPlugin(&plugin);
    return status;
}
