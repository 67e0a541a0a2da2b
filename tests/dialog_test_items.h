/* dialog_test_items.h: dialog items for the dialog tests, built from a small
 * table: the password generator's 14 items, with their texts in code page
 * 866, and a helper to make any item. */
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

/* The password generator's dialog as it first shows: length "8", Letters and
 * Digits checked, both cases chosen, focus in the password field, More the
 * default button. */
inline std::vector<DialogItem> PasswordDialogItems()
{
    return {
        MakeItem(ItemBox, 0, 0, 53, 16, 0, L"Генератор паролей"),
        MakeItem(ItemText, 3, 2, 0, 0, 0, L"Длина пароля (1-511)"),
        MakeItem(ItemEdit, 24, 2, 50, 0, 0, L"8"),
        MakeItem(ItemCheckBox, 3, 4, 0, 0, 0, L"Буквы (латиница)", 0, ItemSelectedOn),
        MakeItem(ItemRadioButton, 7, 5, 0, 0, ItemGroupStart, L"Верхний регистр"),
        MakeItem(ItemRadioButton, 7, 6, 0, 0, 0, L"Нижний регистр"),
        MakeItem(ItemRadioButton, 7, 7, 0, 0, 0, L"Оба регистра", 0, ItemSelectedOn),
        MakeItem(ItemCheckBox, 3, 8, 0, 0, 0, L"Цифры", 0, ItemSelectedOn),
        MakeItem(ItemText, 3, 9, 0, 0, 0, L"Символы"),
        MakeItem(ItemEdit, 12, 9, 50, 0, 0, L""),
        MakeItem(ItemText, 3, 12, 0, 0, 0, L"Пароль"),
        MakeItem(ItemEdit, 12, 12, 50, 0, 0, L"aB3dE6gH", ItemFocusOn),
        MakeItem(ItemButton, 0, 15, 0, 0, ItemCenterGroup, L"Еще", 0, 0, ItemDefaultOn),
        MakeItem(ItemButton, 0, 15, 0, 0, ItemCenterGroup, L"Выйти"),
    };
}

/* Indices of the password dialog's items. */
enum {
    FrameItem = 0,
    LengthLabel = 1,
    LengthField = 2,
    LettersBox = 3,
    UpperButton = 4,
    LowerButton = 5,
    BothButton = 6,
    DigitsBox = 7,
    SymbolsLabel = 8,
    SymbolsField = 9,
    PasswordLabel = 10,
    PasswordField = 11,
    MoreButton = 12,
    ExitButton = 13,
};

#endif
