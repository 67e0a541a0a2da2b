/* views.h: the main screen's views. Each draws from the state and never
 * changes it; the dialog and message views (dialog_view.cpp,
 * message_view.cpp) draw over the main screen with DrawBackdrop.
 *
 * The main screen, from the top: the panel (its frame, the entries, a rule,
 * the mini status line of the entry under the cursor, the frame), then the
 * status line, the command line and the key bar on the last three rows. */
#ifndef HOST_VIEWS_H
#define HOST_VIEWS_H

#include "host_state.h"

/* The smallest screen the main screen draws on. */
constexpr int MinimumColumns = 20;
constexpr int MinimumRows = 8;

/* The rows the panel takes, frame included. */
int PanelHeight();

/* The entries the panel shows at once. */
int PanelRows();

/* Draws the panel: panel_view.cpp. */
void DrawPanel(const Panel& panel);

/* Draws the whole main screen without refreshing; returns the command
 * line's cursor column, or -1 when the screen is too small to show it. */
int DrawMainScreen(const HostState& state);

/* Draws what a dialog or message stands over: the main screen while it
 * runs, else an empty screen. */
void DrawBackdrop(const HostState* state);

#endif
