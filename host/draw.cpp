/* draw.cpp: styles, clipped wide text, frames and the key bar on ncursesw. */
#include "draw.h"

#include "text_fit.h"

#include <curses.h>
#include <wchar.h>

#include <algorithm>
#include <string>

/* ---- Styles --------------------------------------------------------------- */

namespace {

struct StyleLook {
    short foreground;
    short background;
    attr_t extra;      /* added to the colour pair */
    attr_t monochrome; /* used alone without colour */
};

/* Indexed by Style; colour pair n + 1 belongs to style n, except the
 * panel's, which is pair 0: see StartStyles. */
constexpr StyleLook Looks[] = {
    /* Panel       */ {COLOR_WHITE, COLOR_BLUE, A_NORMAL, A_NORMAL},
    /* PanelFolder */ {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_BOLD},
    /* PanelCursor */ {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_REVERSE},
    /* Dialog      */ {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_NORMAL},
    /* DialogFocus */ {COLOR_WHITE, COLOR_BLACK, A_BOLD, A_REVERSE},
    /* Field       */ {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_UNDERLINE},
    /* Status      */ {COLOR_YELLOW, COLOR_BLACK, A_BOLD, A_BOLD},
    /* CommandLine */ {COLOR_WHITE, COLOR_BLACK, A_NORMAL, A_NORMAL},
    /* KeyName     */ {COLOR_WHITE, COLOR_BLACK, A_BOLD, A_BOLD},
    /* KeyLabel    */ {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_REVERSE},
};

static_assert(std::size(Looks) == static_cast<size_t>(Style::KeyLabel) + 1, "one look for every style");

bool useColour = false;

} // namespace

void StartStyles()
{
    useColour = has_colors() && start_color() == OK;
    if (!useColour)
        return;
    for (size_t i = 0; i < std::size(Looks); ++i)
        init_pair(static_cast<short>(i + 1), Looks[i].foreground, Looks[i].background);
    /* The panel's colours are the screen's own (pair 0). ncurses returns to
     * pair 0 at the end of every refresh; when the last cells drawn are the
     * panel's, as after a move in it, that costs nothing, and the next
     * update starts in the panel's colours already. */
    const StyleLook& panel = Looks[static_cast<size_t>(Style::Panel)];
    assume_default_colors(panel.foreground, panel.background);
}

void UseStyle(Style style)
{
    const size_t i = static_cast<size_t>(style);
    const int pair = style == Style::Panel ? 0 : static_cast<int>(i + 1);
    if (useColour)
        attrset(COLOR_PAIR(pair) | Looks[i].extra);
    else
        attrset(Looks[i].monochrome);
}

/* ---- Text ----------------------------------------------------------------- */

int PutText(int y, int x, std::wstring_view text, int maxCells)
{
    if (y < 0 || y >= LINES || x < 0)
        return 0;
    const int room = std::min(maxCells, COLS - x);
    std::wstring shown;
    int cells = 0;
    for (wchar_t c : text) {
        const wchar_t drawn = DrawnAs(c);
        const int width = wcwidth(drawn);
        if (cells + width > room)
            break;
        shown.push_back(drawn);
        cells += width;
    }
    if (!shown.empty())
        mvaddnwstr(y, x, shown.c_str(), static_cast<int>(shown.size()));
    return cells;
}

void FillCells(int y, int x, int cells)
{
    if (cells > 0)
        PutText(y, x, std::wstring(static_cast<size_t>(cells), L' '), cells);
}

void FillBox(int y, int x, int height, int width)
{
    for (int row = 0; row < height; ++row)
        FillCells(y + row, x, width);
}

/* ---- Frames and bars ------------------------------------------------------ */

void DrawFrame(int y, int x, int height, int width, bool doubleLine, std::wstring_view title)
{
    if (height < 2 || width < 2)
        return;
    const wchar_t* corners = doubleLine ? L"╔╗╚╝" : L"┌┐└┘";
    const wchar_t across = doubleLine ? L'═' : L'─';
    const wchar_t down = doubleLine ? L'║' : L'│';
    const std::wstring edge(static_cast<size_t>(width - 2), across);
    PutText(y, x, std::wstring(1, corners[0]) + edge + corners[1], width);
    PutText(y + height - 1, x, std::wstring(1, corners[2]) + edge + corners[3], width);
    for (int row = 1; row < height - 1; ++row) {
        PutText(y + row, x, std::wstring(1, down), 1);
        PutText(y + row, x + width - 1, std::wstring(1, down), 1);
    }
    if (title.empty() || width < 6)
        return;
    const std::wstring padded = L" " + CutToCells(title, width - 6) + L" ";
    const int cells = TextCells(padded);
    PutText(y, x + (width - cells) / 2, padded, cells);
}

void DrawKeyBar(const std::vector<KeyHint>& hints)
{
    const int y = LINES - 1;
    UseStyle(Style::KeyName);
    FillCells(y, 0, COLS);
    int x = 0;
    for (const KeyHint& hint : hints) {
        if (x >= COLS)
            break;
        UseStyle(Style::KeyName);
        x += PutText(y, x, hint.name + L" ", COLS - x);
        UseStyle(Style::KeyLabel);
        x += PutText(y, x, hint.label, COLS - x);
        UseStyle(Style::KeyName);
        x += PutText(y, x, L"  ", COLS - x);
    }
}

void DrawTooSmall(std::wstring_view reason)
{
    UseStyle(Style::Status);
    FillBox(0, 0, LINES, COLS);
    const std::vector<std::wstring> lines = WrapAtWords(reason, std::max(1, COLS));
    int y = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (const std::wstring& line : lines)
        PutText(y++, 0, line, COLS);
}
