/* dialog_layout.h: where each dialog item stands, in cells from the dialog's
 * top-left corner, and how wide it is. Every code page 866 byte takes one
 * cell, so widths are byte counts. */
#ifndef HOST_DIALOG_LAYOUT_H
#define HOST_DIALOG_LAYOUT_H

#include "dialog_logic.h"

#include <vector>

struct ItemPlace {
    int x;      /* left column */
    int y;      /* top row */
    int width;  /* cells */
    int height; /* rows: the frame's, 1 for every other item */
};

/* The cells a check box or radio button takes before its text: "[x] ". */
constexpr int MarkWidth = 4;
/* The cells a button adds around its text: "[ " and " ]". */
constexpr int ButtonPadding = 4;

/* Places the items of an open dialog dialogWidth cells wide. Items take their
 * own coordinates, except buttons flagged ItemCenterGroup: those on one row
 * stand side by side, one cell apart, centred as a group. */
std::vector<ItemPlace> DialogLayout(const DialogModel& model, int dialogWidth);

#endif
