/* item_templates.cpp: tumbler's element table and its expansion into the
 * host's DialogItems.
 *
 * The texts are Russian, stored as code page 866 bytes; each row's comment
 * shows the text as it reads and what it means. */
#include "item_templates.h"

#include "platform.h"

/* ---- The element table ---------------------------------------------------- */

constexpr ItemTemplate TumblerItems[TumblerItemCount] = {
    /* "Генератор паролей": Password generator, the title */
    {ItemBox, 0, 0, 53, 16, 0, "\x83\xA5\xAD\xA5\xE0\xA0\xE2\xAE\xE0 \xAF\xA0\xE0\xAE\xAB\xA5\xA9"},
    /* "Длина пароля (1-511)": Password length (1-511) */
    {ItemText, 3, 2, 0, 0, 0, "\x84\xAB\xA8\xAD\xA0 \xAF\xA0\xE0\xAE\xAB\xEF (1-511)"},
    /* The length field; FarMain writes "8" into it before the first showing. */
    {ItemEdit, 24, 2, 50, 0, 0, ""},
    /* "Буквы (латиница)": Letters (Latin) */
    {ItemCheckBox | TemplateSelected, 3, 4, 0, 0, 0, "\x81\xE3\xAA\xA2\xEB (\xAB\xA0\xE2\xA8\xAD\xA8\xE6\xA0)"},
    /* "Верхний регистр": Upper case; opens the group of the three case buttons */
    {ItemRadioButton, 7, 5, 0, 0, ItemGroupStart, "\x82\xA5\xE0\xE5\xAD\xA8\xA9 \xE0\xA5\xA3\xA8\xE1\xE2\xE0"},
    /* "Нижний регистр": Lower case */
    {ItemRadioButton, 7, 6, 0, 0, 0, "\x8D\xA8\xA6\xAD\xA8\xA9 \xE0\xA5\xA3\xA8\xE1\xE2\xE0"},
    /* "Оба регистра": Both cases */
    {ItemRadioButton | TemplateSelected, 7, 7, 0, 0, 0, "\x8E\xA1\xA0 \xE0\xA5\xA3\xA8\xE1\xE2\xE0\xA0"},
    /* "Цифры": Digits */
    {ItemCheckBox | TemplateSelected, 3, 8, 0, 0, 0, "\x96\xA8\xE4\xE0\xEB"},
    /* "Символы": Symbols */
    {ItemText, 3, 9, 0, 0, 0, "\x91\xA8\xAC\xA2\xAE\xAB\xEB"},
    /* The symbols field: further characters to draw from. */
    {ItemEdit, 12, 9, 50, 0, 0, ""},
    /* "Пароль": Password */
    {ItemText, 3, 12, 0, 0, 0, "\x8F\xA0\xE0\xAE\xAB\xEC"},
    /* The password field, which has the focus so the password can be copied at once. */
    {ItemEdit | TemplateFocus, 12, 12, 50, 0, 0, ""},
    /* "Еще": More; the default button. The host centres both buttons on row 15. */
    {ItemButton | TemplateDefault, 0, 15, 0, 0, ItemCenterGroup, "\x85\xE9\xA5"},
    /* "Выйти": Exit */
    {ItemButton, 0, 15, 0, 0, ItemCenterGroup, "\x82\xEB\xA9\xE2\xA8"},
};

namespace {

/* The expansion copies texts without a bound, so every text must fit. */
constexpr bool EveryTextFits()
{
    for (const ItemTemplate& item : TumblerItems) {
        int length = 0;
        while (item.Text[length] != 0)
            ++length;
        if (length >= ItemTextSize)
            return false;
    }
    return true;
}
static_assert(EveryTextFits(), "a template text is longer than an item's text");

} // namespace

/* ---- Expansion ------------------------------------------------------------ */

void ExpandItemTemplates(const ItemTemplate* templates, DialogItem* items, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const ItemTemplate& from = templates[i];
        DialogItem& to = items[i];
        to.Type = from.TypeByte & TemplateTypeMask;
        to.X1 = from.Left;
        to.Y1 = from.Top;
        to.X2 = from.Right;
        to.Y2 = from.Bottom;
        to.Focus = from.TypeByte & TemplateFocus;
        to.Selected = from.TypeByte & TemplateSelected;
        to.Flags = from.Flags;
        to.DefaultButton = from.TypeByte & TemplateDefault;
        lstrcpyA(to.Data, from.Text);
    }
}
