/* message_view.cpp: the message service, and the message box it draws: a
 * double frame with the first line as title, the other lines inside and an
 * OK button when asked. */
#include "cp866.h"
#include "draw.h"
#include "key_tables.h"
#include "message_lines.h"
#include "screen.h"
#include "services.h"
#include "terminal.h"

#include <curses.h>

#include <algorithm>

namespace {

int showings = 0;

constexpr KeyHint MessageHints[] = {{L"Enter", L"OK"}, {L"Space", L"OK"}, {L"Esc", L"Close"}};

const wchar_t OkButton[] = L"{ OK }";

/* text cut to cells cells, its last cell an ellipsis when cut. */
std::wstring Fit(const std::wstring& text, int cells)
{
    if (TextCells(text) <= cells)
        return text;
    std::wstring cut;
    int used = 0;
    for (wchar_t c : text) {
        if (used + CharCells(c) > cells - 1)
            break;
        cut.push_back(c);
        used += CharCells(c);
    }
    return cut + L"…";
}

/* Draws the message; false when the terminal is too small to show it, and
 * says so instead. */
bool DrawMessage(const std::vector<std::wstring>& lines, bool okButton)
{
    DrawBackdrop();
    const std::wstring title = lines.empty() ? L"" : lines[0];
    const int buttonRows = okButton ? 1 : 0;
    int inner = std::max(TextCells(title) + 2, okButton ? TextCells(OkButton) : 0);
    for (size_t i = 1; i < lines.size(); ++i)
        inner = std::max(inner, TextCells(lines[i]));
    const int width = std::min(inner + 4, COLS);
    const int wanted = static_cast<int>(std::max<size_t>(lines.size(), 1) - 1) + buttonRows + 2;
    const int height = std::min(wanted, LINES - 1);
    if (width < 8 || height < 2 + buttonRows) {
        DrawTooSmall(L"The message does not fit this terminal. Enlarge it, or press Esc.");
        refresh();
        return false;
    }
    const int top = (LINES - 1 - height) / 2;
    const int left = (COLS - width) / 2;
    UseStyle(Style::Dialog);
    FillBox(top, left, height, width);
    DrawFrame(top, left, height, width, true, title);
    const int bodyRows = height - 2 - buttonRows;
    for (int row = 0; row < bodyRows && row + 1 < static_cast<int>(lines.size()); ++row)
        PutText(top + 1 + row, left + 2, Fit(lines[row + 1], width - 4), width - 4);
    if (okButton) {
        UseStyle(Style::DialogFocus);
        PutText(top + height - 2, left + (width - TextCells(OkButton)) / 2, OkButton, width - 2);
    }
    DrawKeyBar(MessageHints, static_cast<int>(std::size(MessageHints)));
    PlaceCursor(-1, 0);
    refresh();
    return true;
}

} // namespace

int ShowMessageBox(const std::vector<std::wstring>& lines, bool okButton)
{
    for (;;) {
        const bool shown = DrawMessage(lines, okButton);
        const MessageAction action = MessageActionOf(ReadKey(), shown);
        if (action != MessageAction::Ignore)
            return action == MessageAction::Close ? 0 : -1;
    }
}

int HostMessage(HostWord, uint32_t flags, const char*, const char* const* lines, int lineCount, int)
{
    if (!TerminalStarted())
        return -1;
    CountShowing();
    std::vector<std::wstring> shown;
    for (const std::string& line : MessageLines(flags, lines, lineCount))
        shown.push_back(Cp866TextToVisible(line));
    return ShowMessageBox(shown, (flags & MessageOkButton) != 0);
}

int ServiceShowings()
{
    return showings;
}

void CountShowing()
{
    ++showings;
}
