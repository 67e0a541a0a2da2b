/* show.h: each view drawn on a screen of the terminal's size and shown on
 * the terminal: what the main screen's loop and the services call. */
#ifndef HOST_SHOW_H
#define HOST_SHOW_H

#include "views.h"

/* The whole main screen, the cursor on the command line. */
void ShowMainScreen(const HostState& state);

/* A dialog over the backdrop; false when the terminal is too small for it,
 * which the screen then says instead. */
bool ShowDialog(const HostState& state, const DialogModel& model, DialogPlace place);

/* A message box over the backdrop; false when the terminal is too small for
 * it, which the screen then says instead. */
bool ShowMessage(const HostState& state, const MessageBox& box);

#endif
