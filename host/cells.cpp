/* cells.cpp: character widths over wcwidth. */
#include "cells.h"

#include <wchar.h>

// wcwidth gives -1 for a character that cannot be printed and 0 for a combining mark, so anything
// but one or two cells is drawn as '?'.
wchar_t DrawnAs(wchar_t character)
{
    const int cells = wcwidth(character);
    return cells == 1 || cells == 2 ? character : L'?';
}

int CharCells(wchar_t character)
{
    // Measuring the drawn character gives one that becomes '?' the width of '?' instead of 0 or
    // -1.
    return wcwidth(DrawnAs(character));
}

int TextCells(std::wstring_view text)
{
    int cells = 0;
    for (wchar_t c : text)
        cells += CharCells(c);
    return cells;
}
