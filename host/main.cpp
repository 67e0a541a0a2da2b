/* main.cpp: the console host. It loads the launcher plug-in, takes over the
 * terminal and runs the main screen until F10; on the way out it gives the
 * terminal back before anything else.
 *
 *   host [--plugin PATH] [--in-process] [--help] [--version]
 *
 * Each applet runs in a child process (applet_run.h), which the host
 * survives whatever it does; with --in-process, and by default when a
 * debugger traces the host, applets run inside the host instead.
 *
 * Only this file ends the process with the statuses of exit_status.h; a
 * crash or an exit() inside the host or a module run inside it ends it where
 * it happens, after the terminal is given back (signals.h). README.md, "How the host is built",
 * says when each status comes.
 *
 * Where the rest lives: the main screen's loop in main_screen.cpp, what each
 * key does in key_tables.cpp, the commands (run, cd, open, re-read) in
 * commands.cpp, the dialog and message services in services.cpp, the
 * drawing in the views (views.h), all over the one state record in
 * host_state.h. */
#include "applet_run.h"
#include "cp866.h"
#include "exit_status.h"
#include "host_state.h"
#include "launcher_path.h"
#include "main_screen.h"
#include "plugin.h"
#include "services.h"
#include "signals.h"
#include "terminal.h"

#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

const char Usage[] =
    "usage: applet-host [--plugin PATH] [--in-process] [--version]\n"
    "Runs the console host over the launcher plug-in (by default launcher.so\n"
    "beside this program). Type \"run MODULE ARGS\" to run an applet; F10 quits.\n"
    "Each applet runs in a process of its own; --in-process runs them inside\n"
    "the host, for a debugger (the default when the host is traced).\n";

/* What the arguments ask for besides the plug-in's path. */
enum class Request { Run, Help, Version };

/* Reads the arguments into *pluginPath, *inProcess and *request; false on a
 * wrong one. */
bool ReadArguments(int argc, char** argv, std::string* pluginPath, bool* inProcess, Request* request)
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--plugin") == 0 && i + 1 < argc)
            *pluginPath = argv[++i];
        else if (strcmp(argv[i], "--in-process") == 0)
            *inProcess = true;
        else if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0)
            *request = Request::Help;
        else if (strcmp(argv[i], "--version") == 0)
            *request = Request::Version;
        else
            return false;
    }
    return true;
}

/* The program's name as it was started, without its folder. */
const char* ProgramName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

/* The screen shows wide characters; without a UTF-8 locale from the
 * environment the host takes the C library's own UTF-8 one. */
void ChooseLocale()
{
    setlocale(LC_ALL, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        setlocale(LC_CTYPE, "C.UTF-8");
}

/* Starts the host's parts in order: the plug-in, then the terminal once it
 * is known to be one the host can use. The plug-in comes first so that a
 * wrong one is reported wherever the host is started, on a terminal or not.
 * On the first failure undoes what it started and returns the status to end
 * with, the reason in *error; ExitQuit once everything has started. */
int StartHost(const std::string& pluginPath, HostState* state, Plugin* plugin, std::string* error)
{
    if (!LoadPlugin(pluginPath, HostStartupInfo(state), plugin, error))
        return ExitCannotStart;
    int status = ExitQuit;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        *error = "standard input and output must be a terminal";
        status = ExitWrongUse;
    } else if (!TerminalCanPlaceCursor(error)) {
        status = ExitWrongUse;
    } else if (!StartTerminal(error)) {
        status = ExitCannotStart;
    }
    if (status != ExitQuit) {
        UnloadPlugin(plugin);
        return status;
    }
    state->plugin = plugin;
    state->prefix = Cp866TextToVisible(plugin->prefix);
    return ExitQuit;
}

/* True when a debugger traces the host: its breakpoints in an applet hold
 * only in the process that the debugger follows. */
bool Traced()
{
    FILE* status = fopen("/proc/self/status", "re");
    if (status == nullptr)
        return false;
    char line[256];
    bool traced = false;
    while (fgets(line, sizeof line, status) != nullptr) {
        if (strncmp(line, "TracerPid:", 10) == 0)
            traced = atoi(line + 10) != 0;
    }
    fclose(status);
    return traced;
}

} // namespace

int main(int argc, char** argv)
{
    std::string pluginPath = LauncherBesideProgram();
    Request request = Request::Run;
    bool inProcess = false;
    if (!ReadArguments(argc, argv, &pluginPath, &inProcess, &request)) {
        fputs(Usage, stderr);
        return ExitWrongUse;
    }
    if (request == Request::Help) {
        fputs(Usage, stdout);
        return ExitQuit;
    }
    if (request == Request::Version) {
        printf("%s (%s) %s\n", ProgramName(argc > 0 ? argv[0] : "applet-host"), HOST_PACKAGE, HOST_VERSION);
        return ExitQuit;
    }
    ChooseLocale();
    GuardWaysOut();
    AdoptOrphansOfRuns();

    HostState state;
    state.inProcess = inProcess || Traced();
    Plugin plugin;
    std::string error;
    const int failure = StartHost(pluginPath, &state, &plugin, &error);
    if (failure != ExitQuit) {
        fprintf(stderr, "applet-host: %s\n", error.c_str());
        return failure;
    }
    const int status = RunMainScreen(state);

    StopTerminal();
    UnloadPlugin(&plugin);
    return status;
}
