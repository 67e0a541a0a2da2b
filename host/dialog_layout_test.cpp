/* dialog_layout_test.cpp: where dialog items stand, above all the centred
 * button rows. */
#include "host/dialog_layout.h"
#include "tests/dialog_test_items.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogLayout, CentredButtonsStandSideBySideAndOtherItemsWhereTheySay)
{
    const std::vector<DialogItem> items = SampleDialogItems();
    const DialogModel model = DialogOpen(items.data(), SampleItemCount);
    const std::vector<ItemPlace> places = DialogLayout(model, 40);
    /* "{ OK }" is 6 cells, "[ Cancel ]" 10: 17 with the gap, from column 11. */
    EXPECT_EQ(places[OkButtonItem].x, 11);
    // The box's width is MarkWidth plus its text's bytes, assuming a four-byte label: 4 + 4.
    EXPECT_EQ(places[OkButtonItem].width, 6);
    EXPECT_EQ(places[CancelButtonItem].x, 18);
    EXPECT_EQ(places[CancelButtonItem].y, 9);
    EXPECT_EQ(places[SampleFrameItem].width, 40);
    EXPECT_EQ(places[SampleFrameItem].height, 12);
    EXPECT_EQ(places[NameFieldItem].x, 2);
    EXPECT_EQ(places[NameFieldItem].width, 20);
    EXPECT_EQ(places[LoudBoxItem].x, 2);
    EXPECT_EQ(places[LoudBoxItem].width, 4 + 4);
}

TEST(DialogLayout, EachCentredRowIsCentredOnItsOwn)
{
    std::vector<DialogItem> items = {
        MakeItem(ItemButton, 0, 1, 0, 0, ItemCenterGroup, L"a"),
        MakeItem(ItemButton, 2, 1, 0, 0, 0, L"own place"),
        MakeItem(ItemButton, 0, 3, 0, 0, ItemCenterGroup, L"bb"),
        MakeItem(ItemButton, 0, 3, 0, 0, ItemCenterGroup, L"cc"),
        MakeItem(ItemButton, 0, 1, 0, 0, ItemCenterGroup, L"d"),
    };
    const DialogModel model = DialogOpen(items.data(), 5);
    const std::vector<ItemPlace> places = DialogLayout(model, 30);
    /* Row 1: "[ a ]" and "[ d ]", 11 cells; row 3: 6 + 1 + 6 = 13 cells. */
    EXPECT_EQ(places[0].x, 9);
    EXPECT_EQ(places[4].x, 15);
    // Item 1 is not flagged, so it stays at its own X1 even on a centred row.
    EXPECT_EQ(places[1].x, 2);
    // Row 3 starts at (30 - 13) / 2 = 8, so "cc" stands at 8 + 6 + 1 = 15.
    EXPECT_EQ(places[2].x, 8);
    EXPECT_EQ(places[3].x, 15);
}

} // namespace
