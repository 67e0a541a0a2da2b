/* main_screen.h: the host's main screen: the loop that draws the panel,
 * status line, command line and key bar, and acts on each key by the main
 * screen's key table until the user quits. */
#ifndef HOST_MAIN_SCREEN_H
#define HOST_MAIN_SCREEN_H

#include "host_state.h"

/* Runs the main screen over a started terminal until F10, a termination
 * signal or the loss of the terminal; returns the status to end with
 * (exit_status.h): EndingStatus(), which is ExitQuit after F10. */
int RunMainScreen(HostState& state);

#endif
