/* views.h: what the host draws. Each view draws from the state it is given
 * and never changes it; the dialog and message services (services.cpp) run
 * the dialog and message views over the main screen.
 *
 * The main screen, from the top: the panel (its frame, the entries, a rule,
 * the mini status line of the entry under the cursor, the frame), then the
 * status line, the command line and the key bar on the last three rows. */
#ifndef HOST_VIEWS_H
#define HOST_VIEWS_H

#include "dialog_logic.h"
#include "host_state.h"

#include <string>
#include <vector>

/* The smallest screen the main screen draws on. */
constexpr int MinimumColumns = 20;
constexpr int MinimumRows = 8;

/* ---- The main screen: main_view.cpp ---------------------------------------- */

/* Draws the whole main screen and shows it, the cursor on the command line. */
void ShowMainScreen(const HostState& state);

/* Draws what a dialog or message stands over, without showing it: the main
 * screen while it runs, else an empty screen. */
void DrawBackdrop(const HostState& state);

/* ---- The panel: panel_view.cpp --------------------------------------------- */

/* The entries the panel shows at once on a screen of this size. */
int PanelRows(ScreenSize screen);

/* Where the panel stood when the main screen was last drawn. */
struct PanelPlace {
    int top = -1;
    int cursor = -1;
    ScreenSize screen = {0, 0};
    int showings = -1; /* dialogs and messages shown by then */
};

/* The panel's place in the state. */
PanelPlace PlaceOf(const HostState& state);

/* When the list moved by one line under a cursor that stays on its first or
 * last row, as Up and Down do at the panel's edges, moves the other rows on
 * the terminal from where they were drawn to where they go now, so that the
 * redraw sends only the entry that came into view and the bar's new name. */
void ScrollPanelRows(const PanelPlace& drawn, const PanelPlace& now);

/* Draws the panel. */
void DrawPanel(const Panel& panel);

/* ---- Dialogs: dialog_view.cpp ---------------------------------------------- */

/* Where a dialog asks to stand: x and y -1 to be centred. */
struct DialogPlace {
    int x;
    int y;
    int width;
    int height;
};

/* Draws the dialog over the backdrop and shows it; false when the terminal
 * is too small for it, which the screen then says instead. */
bool ShowDialog(const HostState& state, const DialogModel& model, DialogPlace place);

/* ---- Messages: message_view.cpp -------------------------------------------- */

struct MessageBox {
    const std::vector<std::wstring>& lines;   /* the title first */
    const std::vector<std::wstring>& buttons; /* left to right; may be none */
    int chosen; /* the button with the focus */
    int scroll; /* the first body line shown */
};

/* Draws the message box over the backdrop and shows it: a double frame with
 * the first line as title, the other lines inside and the buttons side by
 * side on the last row, centred, the chosen one marked { Like this }. Lines
 * too wide end in "…", and the last row shows "…" while more lines follow.
 * False when the terminal is too small for it (the buttons included), which
 * the screen then says instead. */
bool ShowMessage(const HostState& state, const MessageBox& box);

/* The largest scroll of the box on the screen as it is now. */
int MessageLastScroll(const MessageBox& box);

#endif
