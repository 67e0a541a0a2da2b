/* item_templates_test.cpp: the element table expands into the dialog as laid
 * out, and the expansion writes exactly count items. */
#include "item_templates.h"

#include "tests/tumbler_dialog.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

/* Items filled with a byte no expansion writes, to see what was touched. */
struct Scribbled {
    // Filled with 0xCC on construction, the same fill Untouched compares against.
    DialogItem items[TumblerItemCount];
    Scribbled() { memset(items, 0xCC, sizeof items); }
    // True only when every byte of the item, padding included, still holds the fill, so a write to
    // any field shows.
    bool Untouched(int index) const
    {
        DialogItem fresh;
        memset(&fresh, 0xCC, sizeof fresh);
        return memcmp(&items[index], &fresh, sizeof fresh) == 0;
    }
};

TEST(ExpandItemTemplates, TheTableGivesEveryFieldOfTheDialog)
{
    Scribbled dialog;
    ExpandItemTemplates(TumblerItems, dialog.items, TumblerItemCount);
    for (int i = 0; i < TumblerItemCount; ++i)
        ExpectLaidOut(dialog.items[i], i, true);
}

TEST(ExpandItemTemplates, WritesTheFirstCountItemsAndNothingForCountZeroOrLess)
{
    // Zero and the negative counts, INT32_MIN among them, must write nothing, while 1 and 5 must
    // lay out just that many leading items and leave the rest as filled.
    for (int32_t count : {INT32_MIN, -1, 0, 1, 5}) {
        SCOPED_TRACE("count " + std::to_string(count));
        Scribbled dialog;
        ExpandItemTemplates(TumblerItems, dialog.items, count);
        for (int i = 0; i < TumblerItemCount; ++i) {
            if (i < count)
                ExpectLaidOut(dialog.items[i], i, true);
            else
                EXPECT_TRUE(dialog.Untouched(i)) << "item " << i;
        }
    }
}

TEST(ExpandItemTemplates, HighBitsStayUnsignedAndFlagsPassUnchanged)
{
    // Every number here is 128 or more, and both bytes of the string have their top bit set, so a
    // pass through a signed type would show as a negative or changed value.
    const ItemTemplate all[1] = {{0xFF, 255, 200, 128, 129, 0xFFFFFFFFu, "\xFF\x80"}};
    DialogItem item;
    ExpandItemTemplates(all, &item, 1);
    // With every bit of the first field set, Type receives 0x1F, while Focus, Selected and
    // DefaultButton receive 0x80, 0x40 and 0x20.
    EXPECT_EQ(item.Type, 0x1F);
    EXPECT_EQ(item.X1, 255);
    EXPECT_EQ(item.Y1, 200);
    EXPECT_EQ(item.X2, 128);
    EXPECT_EQ(item.Y2, 129);
    EXPECT_EQ(item.Focus, 0x80);
    EXPECT_EQ(item.Selected, 0x40);
    EXPECT_EQ(item.DefaultButton, 0x20);
    EXPECT_EQ(item.Flags, 0xFFFFFFFFu);
    EXPECT_STREQ(item.Data, "\xFF\x80");
}

} // namespace
