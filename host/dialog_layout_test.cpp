/* dialog_layout_test.cpp: where dialog items stand, above all the centred
 * button rows. */
#include "host/dialog_layout.h"
#include "tests/dialog_test_items.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogLayout, PasswordDialogButtonsAreCentredSideBySide)
{
    std::vector<DialogItem> items = PasswordDialogItems();
    const DialogModel model = DialogOpen(items.data(), static_cast<int>(items.size()));
    const std::vector<ItemPlace> places = DialogLayout(model, TumblerLayoutWidth);
    /* "{ Еще }" is 7 cells, "[ Выйти ]" 9: 17 with the gap, from column 18. */
    EXPECT_EQ(places[MoreButtonItem].x, 18);
    EXPECT_EQ(places[MoreButtonItem].width, 7);
    EXPECT_EQ(places[ExitButtonItem].x, 26);
    EXPECT_EQ(places[ExitButtonItem].y, 15);
    EXPECT_EQ(places[FrameItem].width, TumblerLayoutWidth);
    EXPECT_EQ(places[FrameItem].height, TumblerLayoutHeight);
    EXPECT_EQ(places[PasswordFieldItem].x, 12);
    EXPECT_EQ(places[PasswordFieldItem].width, 39);
    EXPECT_EQ(places[UpperCaseItem].x, 7);
    EXPECT_EQ(places[UpperCaseItem].width, 4 + 15);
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
    EXPECT_EQ(places[1].x, 2);
    EXPECT_EQ(places[2].x, 8);
    EXPECT_EQ(places[3].x, 15);
}

} // namespace
