/* panel_columns.h: what the panel shows of an entry, as text: a mark, the
 * name cut to fit, the size column, the date column, and the mini status
 * line under the panel. The view only places these. */
#ifndef HOST_PANEL_COLUMNS_H
#define HOST_PANEL_COLUMNS_H

#include "panel.h"

#include <string>

/* The columns' widths in cells; the name takes what is left. */
constexpr int SizeColumnCells = 8;
constexpr int DateColumnCells = 14;

/* The mark before a name: '@' a symbolic link, '!' a dangling one, '*' an
 * executable file, ' ' anything else. */
wchar_t PanelMark(const PanelEntry& entry);

/* The size column: "<UP>" for "..", "<DIR>" for a folder, "<BROKEN>" for a
 * dangling link; a file's size in bytes, or in K, M, G or T (1024-based,
 * rounded down) when the bytes take more than the column. Empty while the
 * entry's details are not read. */
std::wstring PanelSizeText(const PanelEntry& entry);

/* A modification time in local time, "DD.MM.YY HH:MM". */
std::wstring PanelDateText(time_t time);

/* The mark and the name in cells cells, the name cut with "…". */
std::wstring PanelNameText(const PanelEntry& entry, int cells);

/* The mini status line: the full name (a link's target after "->"), the
 * size in bytes or the kind, and the date, in cells cells: a name too long
 * is cut with "…" so that the size and date stay in view. */
std::wstring PanelInfoText(const PanelEntry& entry, int cells);

#endif
