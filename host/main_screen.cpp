/* main_screen.cpp: the main screen's loop, and what each of its keys does.
 * Which key does what is key_tables.cpp's; what a command does is
 * commands.cpp's; the drawing is the views'. */
#include "main_screen.h"

#include "commands.h"
#include "key_tables.h"
#include "terminal.h"
#include "views.h"

#include <utility>

namespace {

/* Acts on one of the screen's own actions; false when the host is to quit. */
bool ActOnScreen(HostState& state, ScreenAction action)
{
    switch (action) {
    case ScreenAction::Quit:
        return false;
    case ScreenAction::Help:
        ShowHelp(state);
        break;
    case ScreenAction::Run:
        RunCommandLine(state);
        break;
    case ScreenAction::Reread:
        RereadPanel(state);
        RepaintWholeScreen();
        break;
    case ScreenAction::Repaint:
        RepaintWholeScreen();
        break;
    case ScreenAction::Output:
        ShowRunOutput(state);
        break;
    case ScreenAction::Escape:
        /* Esc empties a line that holds text; on an empty one it waits for
         * a digit that makes it a function key. */
        state.afterEscape = state.line.text.empty();
        CommandLineClear(state.line);
        break;
    }
    return true;
}

/* Acts on one key; false when the host is to quit. */
bool Dispatch(HostState& state, Key key)
{
    const bool afterEscape = std::exchange(state.afterEscape, false);
    const MainAction action = MainActionOf(key, {!state.line.text.empty(), afterEscape});
    if (const ScreenAction* screen = std::get_if<ScreenAction>(&action))
        return ActOnScreen(state, *screen);
    if (const PanelStep* step = std::get_if<PanelStep>(&action))
        PanelMove(state.panel, *step, PanelRows(state.screen));
    else if (const LineAction* edit = std::get_if<LineAction>(&action))
        CommandLineAct(state.line, *edit);
    else if (const TypedCharacter* typed = std::get_if<TypedCharacter>(&action))
        CommandLineType(state.line, typed->character);
    return true;
}

/* Brings the state up to the screen before a redraw: its size taken, a
 * removed folder left, the cursor kept in view, the shown entries' details
 * read. */
void PrepareToDraw(HostState& state)
{
    state.screen = TerminalSize();
    FollowRemovedFolder(state);
    PanelFit(state.panel, PanelRows(state.screen));
    PanelReadDetails(state.panel, PanelRows(state.screen));
}

} // namespace

int RunMainScreen(HostState& state)
{
    state.functionKeys = TerminalHasFunctionKeys();
    state.screen = TerminalSize();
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
            ShowMainScreen(state);
        }
        if (!Dispatch(state, ReadKey()))
            break;
    }
    state.mainShown = false;
    return EndingStatus();
}
