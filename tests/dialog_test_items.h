/* dialog_test_items.h: dialog items for the host's dialog tests: any item,
 * and a small sample dialog with every kind of item, under its names. */
#ifndef TESTS_DIALOG_TEST_ITEMS_H
#define TESTS_DIALOG_TEST_ITEMS_H

#include "host.h"
#include "host/cp866.h"

#include <string.h>

#include <string>
#include <vector>

inline DialogItem MakeItem(int type, int x1, int y1, int x2, int y2, uint32_t flags, const wchar_t* text,
                           int focus = 0, int selected = 0, int defaultButton = 0)
{
    DialogItem item;
    memset(&item, 0, sizeof item);
    item.Type = type;
    item.X1 = x1;
    item.Y1 = y1;
    item.X2 = x2;
    item.Y2 = y2;
    item.Focus = focus;
    item.Selected = selected;
    item.Flags = flags;
    item.DefaultButton = defaultButton;
    std::string bytes;
    WideTextToCp866(text, &bytes);
    memcpy(item.Data, bytes.c_str(), bytes.size() + 1);
    return item;
}

/* The sample dialog's items, by name: a 40×12 frame titled Sample. */
enum SampleItem {
    SampleFrameItem,
    NameLabelItem,
    NameFieldItem,  /* "abc", focused when opened */
    LoudBoxItem,    /* checked */
    RedItem,        /* the radio group: Red, Green (chosen), Blue */
    GreenItem,
    BlueItem,
    NotesFieldItem, /* empty */
    OkButtonItem,   /* the default button */
    CancelButtonItem,
    SampleItemCount
};

inline std::vector<DialogItem> SampleDialogItems()
{
    return {
        MakeItem(ItemBox, 0, 0, 39, 11, 0, L"Sample"),
        MakeItem(ItemText, 2, 1, 0, 0, 0, L"Name:"),
        MakeItem(ItemEdit, 2, 2, 21, 2, 0, L"abc", ItemFocusOn),
        MakeItem(ItemCheckBox, 2, 3, 0, 0, 0, L"Loud", 0, ItemSelectedOn),
        MakeItem(ItemRadioButton, 2, 4, 0, 0, ItemGroupStart, L"Red"),
        MakeItem(ItemRadioButton, 2, 5, 0, 0, 0, L"Green", 0, ItemSelectedOn),
        MakeItem(ItemRadioButton, 2, 6, 0, 0, 0, L"Blue"),
        MakeItem(ItemEdit, 2, 7, 21, 7, 0, L""),
        MakeItem(ItemButton, 0, 9, 0, 0, ItemCenterGroup, L"OK", 0, 0, ItemDefaultOn),
        MakeItem(ItemButton, 0, 9, 0, 0, ItemCenterGroup, L"Cancel"),
    };
}

#endif
