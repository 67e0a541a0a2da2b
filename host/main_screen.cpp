/* main_screen.cpp: the main screen's loop, and what each of its actions does.
 * Which key gives which action is key_tables.cpp's; what a command does is
 * commands.cpp's; the drawing is the views'. */
#include "main_screen.h"

#include "commands.h"
#include "key_tables.h"
#include "terminal.h"
#include "views.h"

#include <curses.h>

namespace {

void EditLine(HostState& state, LineKey key)
{
    CommandLineKey(state.line, key);
}

void MovePanel(HostState& state, PanelKey key)
{
    PanelMove(state.panel, key, PanelRows());
}

/* Acts on one key; false when the host is to quit. */
bool Dispatch(HostState& state, Key key)
{
    const bool afterEscape = state.afterEscape;
    state.afterEscape = false;
    const MainAction action = MainActionOf(key, {!state.line.text.empty(), afterEscape});
    switch (action) {
    case MainAction::Quit:
        return false;
    case MainAction::Help:
        ShowHelp(state);
        break;
    case MainAction::Enter:
        RunCommandLine(state);
        break;
    case MainAction::Reread:
        RereadPanel(state);
        break;
    case MainAction::Escape:
        /* Esc empties a line that holds text; on an empty one it waits for
         * a digit that makes it a function key. */
        state.afterEscape = state.line.text.empty();
        CommandLineClear(state.line);
        break;
    case MainAction::ClearLine:
        CommandLineClear(state.line);
        break;
    case MainAction::Type:
        CommandLineType(state.line, static_cast<wchar_t>(key.value));
        break;
    case MainAction::PanelUp:
        MovePanel(state, PanelKey::Up);
        break;
    case MainAction::PanelDown:
        MovePanel(state, PanelKey::Down);
        break;
    case MainAction::PanelPageUp:
        MovePanel(state, PanelKey::PageUp);
        break;
    case MainAction::PanelPageDown:
        MovePanel(state, PanelKey::PageDown);
        break;
    case MainAction::PanelFirst:
        MovePanel(state, PanelKey::First);
        break;
    case MainAction::PanelLast:
        MovePanel(state, PanelKey::Last);
        break;
    case MainAction::LineLeft:
        EditLine(state, LineKey::Left);
        break;
    case MainAction::LineRight:
        EditLine(state, LineKey::Right);
        break;
    case MainAction::LineHome:
        EditLine(state, LineKey::Home);
        break;
    case MainAction::LineEnd:
        EditLine(state, LineKey::End);
        break;
    case MainAction::LineBackspace:
        EditLine(state, LineKey::Backspace);
        break;
    case MainAction::LineDelete:
        EditLine(state, LineKey::Delete);
        break;
    case MainAction::LineDeleteToEnd:
        EditLine(state, LineKey::DeleteToEnd);
        break;
    case MainAction::LineDeleteWordLeft:
        EditLine(state, LineKey::DeleteWordLeft);
        break;
    case MainAction::Older:
        EditLine(state, LineKey::Older);
        break;
    case MainAction::Newer:
        EditLine(state, LineKey::Newer);
        break;
    case MainAction::Ignore:
        break;
    }
    return true;
}

/* Brings the state up to the screen before a redraw: a removed folder is
 * left, the cursor kept in view, the shown entries' details read. */
void PrepareToDraw(HostState& state)
{
    FollowRemovedFolder(state);
    PanelFit(state.panel, PanelRows());
    PanelReadDetails(state.panel, PanelRows());
}

/* Where the panel stood when the main screen was last drawn. */
struct PanelPlace {
    int top = -1;
    int cursor = -1;
    int lines = 0;
    int columns = 0;
    int showings = -1; /* dialogs and messages shown by then */
};

PanelPlace PlaceOf(const HostState& state)
{
    return {state.panel.top, state.panel.cursor, LINES, COLS, state.showings};
}

/* When the list moved by one line under a cursor that stays on its first or
 * last row, as Up and Down do at the panel's edges, moves the other rows on
 * the terminal, so that the redraw sends only the entry that came into view
 * and the bar's new name. */
void ScrollPanelRows(const PanelPlace& before, const PanelPlace& now)
{
    const int shift = now.top - before.top;
    const int rows = PanelRows();
    const int row = now.cursor - now.top;
    if (before.lines != now.lines || before.columns != now.columns || before.showings != now.showings ||
        (shift != 1 && shift != -1) || before.cursor - before.top != row || LINES < MinimumRows ||
        COLS < MinimumColumns)
        return;
    /* The entries are on rows 1 to rows; the bar's row stays out. */
    if (shift == 1 && row == rows - 1)
        ScrollRows(1, rows - 1, 1);
    else if (shift == -1 && row == 0)
        ScrollRows(2, rows, -1);
}

} // namespace

int RunMainScreen(HostState& state)
{
    state.functionKeys = TerminalHasFunctionKeys();
    ShowStartFolder(state);
    state.mainShown = true;
    PanelPlace drawn;
    for (;;) {
        /* Keys already typed (a paste) are handled before the next redraw. */
        if (!KeyWaiting()) {
            PrepareToDraw(state);
            const PanelPlace place = PlaceOf(state);
            ScrollPanelRows(drawn, place);
            drawn = place;
            const int cursor = DrawMainScreen(state);
            PlaceCursor(cursor >= 0 ? LINES - 2 : -1, cursor);
            refresh();
        }
        if (!Dispatch(state, ReadKey()))
            break;
    }
    state.mainShown = false;
    return EndingStatus();
}
