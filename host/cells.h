/* cells.h: how many terminal cells text takes, by the locale's character
 * widths, and how a character is drawn. */
#ifndef HOST_CELLS_H
#define HOST_CELLS_H

#include <string_view>

/* The character as drawn: '?' for one the terminal cannot show in one or two
 * cells (controls, combining marks, unassigned code points). */
wchar_t DrawnAs(wchar_t character);

/* The cells a character takes: 1 or 2; 1 for one that is drawn as '?'. */
int CharCells(wchar_t character);

/* The cells a text takes. */
int TextCells(std::wstring_view text);

#endif
