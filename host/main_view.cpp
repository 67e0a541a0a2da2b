/* main_view.cpp: the main screen: the panel (panel_view.cpp), the status
 * line, the command line with the folder as its prompt, and the key bar. */
#include "cells.h"
#include "draw.h"
#include "key_tables.h"
#include "text.h"
#include "text_fit.h"
#include "views.h"

#include <algorithm>
#include <string>

namespace {

/* Draws the command line and returns the cursor's column. The prompt is the
 * folder; a long one keeps its end, and a long text scrolls. */
int DrawCommandLine(Screen& screen, const HostState& state)
{
    const int columns = screen.size.columns;
    const int y = screen.size.lines - 2;
    std::wstring prompt = LocaleToWide(state.panel.folder) + L"> ";
    if (TextCells(prompt) > columns / 2) {
        while (TextCells(prompt) > columns / 2 - 1 && prompt.size() > 1)
            prompt.erase(0, 1);
        prompt.insert(0, L"…");
    }
    const int promptCells = TextCells(prompt);
    const int room = std::max(1, columns - promptCells - 1);
    const std::wstring& text = state.line.text;
    const size_t first = CommandLineFirstShown(state.line, room);
    UseStyle(screen, Style::CommandLine);
    FillCells(screen, y, 0, columns);
    PutText(screen, y, 0, prompt, columns);
    PutText(screen, y, promptCells, std::wstring_view(text).substr(first), columns - promptCells);
    return promptCells + TextCells(std::wstring_view(text).substr(first, state.line.cursor - first));
}

} // namespace

void DrawMainScreen(Screen& screen, const HostState& state)
{
    const ScreenSize size = screen.size;
    if (size.columns < MinimumColumns || size.lines < MinimumRows) {
        DrawTooSmall(screen, L"The host needs at least " + std::to_wstring(MinimumColumns) + L"×" +
                                 std::to_wstring(MinimumRows) + L" cells.");
        return;
    }
    DrawPanel(screen, state.panel);
    UseStyle(screen, Style::Status);
    FillCells(screen, size.lines - 3, 0, size.columns);
    PutText(screen, size.lines - 3, 0, CutAtWord(state.status, size.columns), size.columns);
    const int cursor = DrawCommandLine(screen, state);
    DrawKeyBar(screen, MainKeyHints(state.functionKeys));
    PlaceCursor(screen, size.lines - 2, cursor);
}

void DrawBackdrop(Screen& screen, const HostState& state)
{
    if (state.mainShown) {
        DrawMainScreen(screen, state);
        return;
    }
    UseStyle(screen, Style::CommandLine);
    FillBox(screen, 0, 0, screen.size.lines, screen.size.columns);
}
