/* screen.h: the host's main screen: the file panel over the current folder,
 * a status line, the command line and the key bar, and the loop that reads
 * keys for them until the user quits. */
#ifndef HOST_SCREEN_H
#define HOST_SCREEN_H

#include "plugin.h"

/* Runs the main screen over a started terminal until F10, a termination
 * signal or the loss of the terminal; returns the exit status: 0 after F10,
 * else EndingStatus(). */
int RunHost(const Plugin& plugin);

/* Draws the main screen as it stands, without refreshing: what every dialog
 * and message is drawn over. Clears the screen when the main screen is not
 * running. */
void DrawBackdrop();

#endif
