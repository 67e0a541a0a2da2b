/* tumbler_dialog.h: tumbler's dialog as the tests expect it, written out
 * independently of tumbler's own table: every field of its DialogItems, with
 * the texts in UTF-8 and turned into code page 866 for comparing, and what
 * its first showing holds. The items go by tumbler's own names (TumblerItem);
 * tumbler's tests and the host's dialog tests share this one description. */
#ifndef TESTS_TUMBLER_DIALOG_H
#define TESTS_TUMBLER_DIALOG_H

#include "applets/tumbler/item_templates.h"
#include "code_page.h"
#include "host.h"

#include <gtest/gtest.h>

#include <string.h>

#include <iterator>
#include <string>
#include <vector>

struct LaidOutItem {
    int32_t type, x1, y1, x2, y2, focus, selected;
    uint32_t flags;
    int32_t defaultButton;
    const char* text; /* UTF-8 */
};

/* The dialog as tumbler's table holds it: both edit fields empty. */
inline constexpr LaidOutItem TumblerLayout[] = {
    {3, 0, 0, 53, 16, 0, 0, 0, 0, "Генератор паролей"},
    {0, 3, 2, 0, 0, 0, 0, 0, 0, "Длина пароля (1-511)"},
    {4, 24, 2, 50, 0, 0, 0, 0, 0, ""},
    {8, 3, 4, 0, 0, 0, 0x40, 0, 0, "Буквы (латиница)"},
    {9, 7, 5, 0, 0, 0, 0, 0x400, 0, "Верхний регистр"},
    {9, 7, 6, 0, 0, 0, 0, 0, 0, "Нижний регистр"},
    {9, 7, 7, 0, 0, 0, 0x40, 0, 0, "Оба регистра"},
    {8, 3, 8, 0, 0, 0, 0x40, 0, 0, "Цифры"},
    {0, 3, 9, 0, 0, 0, 0, 0, 0, "Символы"},
    {4, 12, 9, 50, 0, 0, 0, 0, 0, ""},
    {0, 3, 12, 0, 0, 0, 0, 0, 0, "Пароль"},
    {4, 12, 12, 50, 0, 0x80, 0, 0, 0, ""},
    {7, 0, 15, 0, 0, 0, 0, 0x4000, 0x20, "Еще"},
    {7, 0, 15, 0, 0, 0, 0, 0x4000, 0, "Выйти"},
};
static_assert(std::size(TumblerLayout) == TumblerItemCount, "one row for each of tumbler's items");

/* The dialog's size: the frame fills it. */
inline constexpr int TumblerLayoutWidth = TumblerLayout[FrameItem].x2 + 1;
inline constexpr int TumblerLayoutHeight = TumblerLayout[FrameItem].y2 + 1;

/* What FarMain writes into the table's edit fields before the first showing:
 * the length, and a password of that many characters from the initial set. */
inline constexpr int TumblerFirstLength = 8;
inline constexpr char TumblerInitialSet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

/* The UTF-8 text in code page 866. */
inline std::string Cp866(const char* utf8)
{
    char bytes[ItemTextSize];
    const bool converted = Utf8ToCp866(utf8, bytes, sizeof bytes);
    EXPECT_TRUE(converted) << "not code page 866 text: " << utf8;
    return converted ? bytes : "";
}

/* Row index as a DialogItem. */
inline DialogItem LaidOutDialogItem(int index)
{
    const LaidOutItem& row = TumblerLayout[index];
    DialogItem item;
    memset(&item, 0, sizeof item);
    item.Type = row.type;
    item.X1 = row.x1;
    item.Y1 = row.y1;
    item.X2 = row.x2;
    item.Y2 = row.y2;
    item.Focus = row.focus;
    item.Selected = row.selected;
    item.Flags = row.flags;
    item.DefaultButton = row.defaultButton;
    const std::string text = Cp866(row.text);
    memcpy(item.Data, text.c_str(), text.size() + 1);
    return item;
}

/* Expects item to be row index as laid out; its text too when withText. */
inline void ExpectLaidOut(const DialogItem& item, int index, bool withText)
{
    const LaidOutItem& want = TumblerLayout[index];
    SCOPED_TRACE("item " + std::to_string(index));
    EXPECT_EQ(item.Type, want.type);
    EXPECT_EQ(item.X1, want.x1);
    EXPECT_EQ(item.Y1, want.y1);
    EXPECT_EQ(item.X2, want.x2);
    EXPECT_EQ(item.Y2, want.y2);
    EXPECT_EQ(item.Focus, want.focus);
    EXPECT_EQ(item.Selected, want.selected);
    EXPECT_EQ(item.Flags, want.flags);
    EXPECT_EQ(item.DefaultButton, want.defaultButton);
    if (withText) {
        EXPECT_EQ(std::string(item.Data), Cp866(want.text));
    }
}

/* Expects items to be the dialog as it first shows: the table, with the
 * first length and a password of the initial set in its edit fields. */
inline void ExpectFirstShowingItems(const std::vector<DialogItem>& items)
{
    ASSERT_EQ(items.size(), std::size(TumblerLayout));
    for (int i = 0; i < TumblerItemCount; ++i)
        ExpectLaidOut(items[i], i, i != LengthFieldItem && i != PasswordFieldItem);
    EXPECT_EQ(std::string(items[LengthFieldItem].Data), std::to_string(TumblerFirstLength));
    const std::string password = items[PasswordFieldItem].Data;
    EXPECT_EQ(password.size(), static_cast<size_t>(TumblerFirstLength)) << password;
    EXPECT_EQ(password.find_first_not_of(TumblerInitialSet), std::string::npos) << password;
}

#endif
