/* item_templates.h: tumbler's dialog as a constant table of compact element
 * descriptions, and the routine that turns them into the host's DialogItems.
 *
 * An ItemTemplate packs the element's type code and its three yes/no fields
 * into one byte, and its coordinates into bytes, so the whole dialog reads as
 * one small table. */
#ifndef TUMBLER_ITEM_TEMPLATES_H
#define TUMBLER_ITEM_TEMPLATES_H

#include "host.h"

#include <stdint.h>

/* Bits of an ItemTemplate's type byte. */
constexpr uint8_t TemplateTypeMask = 0x1F; /* the host's element type code */
constexpr uint8_t TemplateDefault = 0x20;  /* the default button */
constexpr uint8_t TemplateSelected = 0x40; /* check box checked, radio button chosen */
constexpr uint8_t TemplateFocus = 0x80;    /* the element has the focus */

/* One dialog element, compactly. */
struct ItemTemplate {
    uint8_t TypeByte;  /* type code and Template... bits */
    uint8_t Left;      /* left column from the dialog's left edge, the first being 0 */
    uint8_t Top;       /* top row from the dialog's top edge, the first being 0 */
    uint8_t Right;     /* right column: frame and edit fields, else 0 */
    uint8_t Bottom;    /* bottom row: frame only, else 0 */
    uint32_t Flags;    /* the host's element flags, passed on unchanged */
    const char* Text;  /* the initial text, code page 866 */
};

/* The dialog's elements, by index: the index is the element's place in the
 * table and in the DialogItem array, and what the dialog service returns when
 * that element closes the dialog. */
enum TumblerItem {
    FrameItem,          /* the frame; its text is the title */
    LengthLabelItem,
    LengthFieldItem,    /* the requested length, decimal text */
    LettersBoxItem,     /* Latin letters may be drawn */
    UpperCaseItem,      /* the three case buttons form one radio group */
    LowerCaseItem,
    BothCasesItem,
    DigitsBoxItem,      /* 0 to 9 may be drawn */
    SymbolsLabelItem,
    SymbolsFieldItem,   /* further bytes that may be drawn */
    PasswordLabelItem,
    PasswordFieldItem,  /* receives each password */
    MoreButtonItem,     /* the default button: draw again */
    ExitButtonItem,     /* ends the run */
    TumblerItemCount
};

/* The dialog's width and height in cells; the frame fills them exactly. */
enum { TumblerDialogWidth = 54, TumblerDialogHeight = 17 };

/* tumbler's dialog as it opens. */
extern const ItemTemplate TumblerItems[TumblerItemCount];

/* Fills items[0..count-1] from templates[0..count-1]: type code, coordinates
 * widened without sign, focus 0x80 or 0, selected 0x40 or 0, flags unchanged,
 * default-button 0x20 or 0, and the text copied with its NUL (the bytes behind
 * it are left as they were). A count of 0 or less writes nothing. Every text
 * must fit an item's text, 511 bytes and its NUL. */
void ExpandItemTemplates(const ItemTemplate* templates, DialogItem* items, int32_t count);

#endif
