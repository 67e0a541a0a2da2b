/* text_fit.cpp: cutting and wrapping texts by cells. */
#include "text_fit.h"

#include "cells.h"

namespace {

const wchar_t Ellipsis = L'…';

/* How many characters from the start of text fit in cells cells. */
size_t CharactersFitting(std::wstring_view text, int cells)
{
    size_t count = 0;
    int used = 0;
    // The fit is greedy and stops at the first character that would overflow. A two-cell character
    // with only one cell left is therefore left out: with 6 cells, "日本語のファイル" gives 3 characters.
    while (count < text.size() && used + CharCells(text[count]) <= cells)
        used += CharCells(text[count++]);
    return count;
}

} // namespace

std::wstring CutToCells(std::wstring_view text, int cells)
{
    if (TextCells(text) <= cells)
        return std::wstring(text);
    if (cells <= 0)
        return {};
    // One cell is held back for the ellipsis. For "a long name.txt" in 8 cells, the first 7
    // characters, "a long ", are kept.
    return std::wstring(text.substr(0, CharactersFitting(text, cells - 1))) + Ellipsis;
}

std::wstring CutAtWord(std::wstring_view text, int cells)
{
    if (TextCells(text) <= cells)
        return std::wstring(text);
    if (cells <= 0)
        return {};
    const size_t fitting = CharactersFitting(text, cells - 1);
    /* The last space within what fits, or just after it, ends a word. */
    size_t end = text.substr(0, fitting + 1).find_last_of(L' ');
    // With no space, or only leading spaces before it, the cut falls inside the first word.
    if (end == std::wstring_view::npos || text.substr(0, end).find_first_not_of(L' ') == std::wstring_view::npos)
        end = fitting;
    // Trailing spaces are dropped so that the ellipsis touches the word: "a long " becomes "a
    // long…".
    while (end > 0 && text[end - 1] == L' ')
        --end;
    return std::wstring(text.substr(0, end)) + Ellipsis;
}

std::vector<std::wstring> WrapAtWords(std::wstring_view text, int cells)
{
    std::vector<std::wstring> lines;
    if (cells <= 0)
        return lines;
    for (;;) {
        // Each line starts after its leading spaces, so a break's spaces never open the next line.
        // Text that is all spaces ends the wrapping.
        const size_t first = text.find_first_not_of(L' ');
        if (first == std::wstring_view::npos)
            break;
        text.remove_prefix(first);
        if (TextCells(text) <= cells) {
            lines.emplace_back(text);
            break;
        }
        const size_t fitting = CharactersFitting(text, cells);
        // Here "a supercalifragilistic b" in 8 cells breaks at the space at 1, giving "a". The
        // next rest, "supercalifragilistic b", has no space in its first 9 characters, so it is
        // cut at 8, giving "supercal".
        size_t end = text.substr(0, fitting + 1).find_last_of(L' ');
        if (end == std::wstring_view::npos || end == 0)
            end = fitting; /* one word longer than the line */
        std::wstring_view line = text.substr(0, end);
        // The line always starts with a non-space, so only the spaces before the break are
        // trimmed.
        lines.emplace_back(line.substr(0, line.find_last_not_of(L' ') + 1));
        text.remove_prefix(end);
    }
    return lines;
}
