/* screen.h: what the views draw on: a grid of cells in memory, each a
 * character and its style, and where the cursor stands. The terminal shows
 * one as it is (terminal.h); the views' tests read one as text. A screen is
 * made at the terminal's size for each redraw, so that size is the one every
 * view measures by. */
#ifndef HOST_SCREEN_H
#define HOST_SCREEN_H

#include <vector>

/* A screen's size in cells. */
struct ScreenSize {
    int lines;
    int columns;
};

/* How a cell looks; the terminal gives each style its colours, or plain
 * attributes where it has no colour. */
enum class Style {
    Panel,       /* the file panel and its frame; also the empty screen */
    PanelFolder, /* a folder's name in the panel */
    PanelCursor, /* the current entry */
    Dialog,      /* a dialog's or message's face */
    DialogFocus, /* the focused dialog item */
    Field,       /* an edit field */
    Status,      /* the status line */
    CommandLine, /* the command line */
    KeyName,     /* a key's name in the key bar */
    KeyLabel,    /* what the key does */
};

constexpr int StyleCount = static_cast<int>(Style::KeyLabel) + 1;

/* What the second cell of a two-cell character holds. */
constexpr wchar_t WideTail = 0;

struct Cell {
    wchar_t character; /* as drawn: one the terminal shows in one or two cells */
    Style style;
};

struct Screen {
    ScreenSize size;
    std::vector<Cell> cells; /* row by row; blanks in the panel's style at first */
    Style style;             /* the style of what is drawn next */
    int cursorY;             /* the cursor's cell, shown; -1: hidden */
    int cursorX;
};

/* A blank screen of this size (no smaller than 0×0), the cursor hidden. */
Screen MakeScreen(ScreenSize size);

/* The cell at row y, column x, which must lie on the screen. */
Cell& CellAt(Screen& screen, int y, int x);
const Cell& CellAt(const Screen& screen, int y, int x);

/* Puts character (one or two cells wide, as cells says) at row y, column x
 * in the screen's style. A two-cell character that would be cut in half, by
 * this one or by the right edge, leaves a blank in its place, as a terminal
 * does. Cells off the screen are left alone. */
void PutCell(Screen& screen, int y, int x, wchar_t character, int cells);

#endif
