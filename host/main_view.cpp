/* main_view.cpp: the main screen on the terminal: the panel (panel_view.cpp),
 * the status line, the command line with the folder as its prompt, and the
 * key bar. */
#include "draw.h"
#include "key_tables.h"
#include "terminal.h"
#include "text.h"
#include "text_fit.h"
#include "views.h"

#include <curses.h>

#include <algorithm>
#include <string>

namespace {

/* Draws the command line and returns the cursor's column. The prompt is the
 * folder; a long one keeps its end, and a long text scrolls. */
int DrawCommandLine(const HostState& state)
{
    const int y = LINES - 2;
    std::wstring prompt = LocaleToWide(state.panel.folder) + L"> ";
    if (TextCells(prompt) > COLS / 2) {
        while (TextCells(prompt) > COLS / 2 - 1 && prompt.size() > 1)
            prompt.erase(0, 1);
        prompt.insert(0, L"…");
    }
    const int promptCells = TextCells(prompt);
    const int room = std::max(1, COLS - promptCells - 1);
    const std::wstring& text = state.line.text;
    const size_t first = CommandLineFirstShown(state.line, room);
    UseStyle(Style::CommandLine);
    FillCells(y, 0, COLS);
    PutText(y, 0, prompt, COLS);
    PutText(y, promptCells, std::wstring_view(text).substr(first), COLS - promptCells);
    return promptCells + TextCells(std::wstring_view(text).substr(first, state.line.cursor - first));
}

/* Draws the whole main screen without showing it; returns the command
 * line's cursor column, or -1 when the screen is too small to show it. */
int DrawMainScreen(const HostState& state)
{
    UseStyle(Style::CommandLine);
    erase();
    if (COLS < MinimumColumns || LINES < MinimumRows) {
        DrawTooSmall(L"The host needs at least " + std::to_wstring(MinimumColumns) + L"×" +
                     std::to_wstring(MinimumRows) + L" cells.");
        return -1;
    }
    DrawPanel(state.panel);
    UseStyle(Style::Status);
    FillCells(LINES - 3, 0, COLS);
    PutText(LINES - 3, 0, CutAtWord(state.status, COLS), COLS);
    const int cursor = DrawCommandLine(state);
    DrawKeyBar(MainKeyHints(state.functionKeys));
    return cursor;
}

} // namespace

void ShowMainScreen(const HostState& state)
{
    const int cursor = DrawMainScreen(state);
    PlaceCursor(cursor >= 0 ? LINES - 2 : -1, cursor);
    refresh();
}

void DrawBackdrop(const HostState& state)
{
    if (state.mainShown) {
        DrawMainScreen(state);
        return;
    }
    UseStyle(Style::CommandLine);
    FillBox(0, 0, LINES, COLS);
}
