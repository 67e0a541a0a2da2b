/* dialog_layout.cpp: item placement, with centred button rows. */
#include "dialog_layout.h"

namespace {

// Only buttons can join a centred group. Any other item with ItemCenterGroup keeps its own place.
bool InCenterGroup(const DialogItem& item)
{
    return item.Type == ItemButton && (item.Flags & ItemCenterGroup) != 0;
}

// Widths count text bytes, one cell each. A box spans its corners inclusively: X1 2 and X2 41 give
// 40. An edit field's width comes from EditWidth, whatever its text. Every item but a box is one
// row high.
ItemPlace OwnPlace(const DialogItem& item, int textWidth)
{
    switch (item.Type) {
    case ItemBox:
        return {item.X1, item.Y1, item.X2 - item.X1 + 1, item.Y2 - item.Y1 + 1};
    case ItemEdit:
        return {item.X1, item.Y1, EditWidth(item), 1};
    case ItemCheckBox:
    case ItemRadioButton:
        return {item.X1, item.Y1, MarkWidth + textWidth, 1};
    case ItemButton:
        return {item.X1, item.Y1, ButtonPadding + textWidth, 1};
    default:
        return {item.X1, item.Y1, textWidth, 1};
    }
}

/* Centres the group of buttons on the row of item first, in item order. */
void CenterRow(const DialogModel& model, std::vector<ItemPlace>& places, int first, int dialogWidth)
{
    const int row = model.items[first].Y1;
    // The count starts at -1 so that n widths plus n gaps lose the trailing gap: widths 6 and 10
    // give -1 + 7 + 11 = 17.
    int total = -1;
    for (int i = first; i < model.count; ++i) {
        if (InCenterGroup(model.items[i]) && model.items[i].Y1 == row)
            total += places[i].width + 1;
    }
    // Division rounds down, so an odd spare cell falls on the right: (40 - 17) / 2 = 11. A group
    // wider than the dialog gets a negative x.
    int x = (dialogWidth - total) / 2;
    for (int i = first; i < model.count; ++i) {
        if (InCenterGroup(model.items[i]) && model.items[i].Y1 == row) {
            // Only x moves; y and width stay as OwnPlace set them.
            places[i].x = x;
            x += places[i].width + 1;
        }
    }
}

} // namespace

std::vector<ItemPlace> DialogLayout(const DialogModel& model, int dialogWidth)
{
    std::vector<ItemPlace> places;
    for (int i = 0; i < model.count; ++i)
        places.push_back(OwnPlace(model.items[i], static_cast<int>(model.states[i].text.size())));
    // Each row is centred once, from its first flagged item, so later flagged items on a row
    // already done are skipped.
    std::vector<int> centredRows;
    for (int i = 0; i < model.count; ++i) {
        if (!InCenterGroup(model.items[i]))
            continue;
        bool done = false;
        // A plain linear scan over the rows centred so far.
        for (int row : centredRows)
            done = done || row == model.items[i].Y1;
        if (!done) {
            centredRows.push_back(model.items[i].Y1);
            CenterRow(model, places, i, dialogWidth);
        }
    }
    return places;
}
