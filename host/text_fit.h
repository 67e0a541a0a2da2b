/* text_fit.h: making a text fit a number of terminal cells: cut with a
 * visible ellipsis, cut at a word, or wrapped at words. Nothing is ever cut
 * silently: a text that lost its end ends with "…". */
#ifndef HOST_TEXT_FIT_H
#define HOST_TEXT_FIT_H

#include <string>
#include <string_view>
#include <vector>

/* text as it stands when it fits in cells cells; else as much as fits with
 * "…" as its last cell. */
std::wstring CutToCells(std::wstring_view text, int cells);

/* Like CutToCells, but the cut comes after the last whole word that fits
 * with the "…"; a first word too long for the cells is cut inside. */
std::wstring CutAtWord(std::wstring_view text, int cells);

/* text in lines of at most cells cells, broken at spaces; a word is broken
 * only when it is longer than a whole line. */
std::vector<std::wstring> WrapAtWords(std::wstring_view text, int cells);

#endif
