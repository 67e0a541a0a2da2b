/* show.cpp: the views put on the terminal, each on a fresh screen of the
 * terminal's size. */
#include "show.h"

#include "terminal.h"

void ShowMainScreen(const HostState& state)
{
    Screen screen = MakeScreen(TerminalSize());
    DrawMainScreen(screen, state);
    ShowScreen(screen);
}

bool ShowDialog(const HostState& state, const DialogModel& model, DialogPlace place)
{
    Screen screen = MakeScreen(TerminalSize());
    const bool shown = DrawDialog(screen, state, model, place);
    ShowScreen(screen);
    return shown;
}

bool ShowMessage(const HostState& state, const MessageBox& box)
{
    Screen screen = MakeScreen(TerminalSize());
    const bool shown = DrawMessage(screen, state, box);
    ShowScreen(screen);
    return shown;
}
