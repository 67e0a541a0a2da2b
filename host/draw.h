/* draw.h: the one way the views put things on a screen (screen.h): named
 * styles, clipped text, frames, the key bar and the notice of a screen too
 * small. Everything lands on the screen given, in its current style; the
 * terminal shows the screen whole once it is drawn. */
#ifndef HOST_DRAW_H
#define HOST_DRAW_H

#include "keys.h"
#include "screen.h"

#include <string_view>
#include <vector>

/* Makes style the style of what is drawn next. */
void UseStyle(Screen& screen, Style style);

/* Draws text from row y, column x in at most maxCells cells and never past
 * the right edge; characters the terminal cannot show become '?'. Returns
 * the cells drawn. */
int PutText(Screen& screen, int y, int x, std::wstring_view text, int maxCells);

/* Fills cells cells from row y, column x with spaces. */
void FillCells(Screen& screen, int y, int x, int cells);

/* Fills a rectangle with spaces. */
void FillBox(Screen& screen, int y, int x, int height, int width);

/* Draws a frame, double or single lined, with title centred on its top edge
 * (cut to fit with "…"). */
void DrawFrame(Screen& screen, int y, int x, int height, int width, bool doubleLine, std::wstring_view title);

/* Draws the key bar on the last row. */
void DrawKeyBar(Screen& screen, const std::vector<KeyHint>& hints);

/* Shows, in place of a screen that does not fit, why, centred and wrapped
 * at words, the cursor hidden. */
void DrawTooSmall(Screen& screen, std::wstring_view reason);

/* Places the cursor at a cell, or hides it when y is negative. */
void PlaceCursor(Screen& screen, int y, int x);

#endif
