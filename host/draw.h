/* draw.h: the few ways the host puts things on the terminal, over ncursesw:
 * named styles, clipped text, frames and the key bar. Everything is drawn on
 * the standard screen and shown by one refresh per redraw. */
#ifndef HOST_DRAW_H
#define HOST_DRAW_H

#include "cells.h"
#include "keys.h"

#include <string_view>
#include <vector>

enum class Style {
    Panel,       /* the file panel and its frame */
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

/* Sets up the colour pairs, or plain attributes on a terminal without colour.
 * Call once after the terminal is started. */
void StartStyles();

/* Makes style the attribute of what is drawn next. */
void UseStyle(Style style);

/* Draws text from row y, column x in at most maxCells cells and never past
 * the right edge; characters the terminal cannot show become '?'. Returns
 * the cells drawn. */
int PutText(int y, int x, std::wstring_view text, int maxCells);

/* Fills cells cells from row y, column x with spaces. */
void FillCells(int y, int x, int cells);

/* Fills a rectangle with spaces. */
void FillBox(int y, int x, int height, int width);

/* Draws a frame, double or single lined, with title centred on its top edge
 * (cut to fit with "…"). */
void DrawFrame(int y, int x, int height, int width, bool doubleLine, std::wstring_view title);

/* Draws the key bar on the last row. */
void DrawKeyBar(const std::vector<KeyHint>& hints);

/* Shows, in place of a screen that does not fit, why, centred and wrapped
 * at words. */
void DrawTooSmall(std::wstring_view reason);

#endif
