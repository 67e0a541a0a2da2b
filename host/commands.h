/* commands.h: what the main screen does: run a command line (the plug-in's
 * "run", "cd"), open the entry under the cursor, read the panel again, and
 * follow a folder that was removed. Each reports on the status line, in one
 * style: what happened, then why. */
#ifndef HOST_COMMANDS_H
#define HOST_COMMANDS_H

#include "host_state.h"

#include <string>

/* Shows the process's current folder in the panel, with the starting hint on
 * the status line. */
void ShowStartFolder(HostState& state);

/* Runs the command line's text, or opens the entry under the cursor when it
 * is empty. */
void RunCommandLine(HostState& state);

/* Reads the panel's folder again, keeping the cursor on the same name. */
void RereadPanel(HostState& state);

/* When the panel's folder no longer exists, shows the nearest folder above it
 * that does, and says so. */
void FollowRemovedFolder(HostState& state);

/* Shows what the last run wrote to its standard output and error, in a
 * message that scrolls; says so on the status line when it wrote nothing. */
void ShowRunOutput(HostState& state);

/* Shows the help message. */
void ShowHelp(HostState& state);

/* A status line: what happened and why, as "What: why." */
std::wstring StatusText(const std::wstring& what, const std::wstring& why);

#endif
