/* dialog.c: an applet that asks for a name in a dialog and greets it in a
 * message. A start for an applet of your own: one dialog with an edit field,
 * a check box and two buttons, read after it closes, and a message with the
 * result.
 *
 * The dialog is an array of DialogItem records, one per element, that the
 * host's dialog service shows and writes the user's changes back into. The
 * coordinates count from the dialog's top-left corner; the frame (ItemBox)
 * takes the dialog's whole size. */
#include <applet.h>

#include <string.h>

/* The elements, by their index in the array: the dialog service returns the
 * index of the button that closed it. */
enum {
    FrameItem,   /* the frame; its text is the dialog's title */
    NameLabel,   /* "Name" */
    NameField,   /* the edit field where the name is typed */
    ShoutBox,    /* check box: greet in capitals */
    OkButton,    /* the default button: greet */
    CancelButton,
    ItemCount
};

enum { DialogWidth = 40, DialogHeight = 9 };

/* Fills one element: its type, place and text; every other field zero. */
static void SetItem(DialogItem* item, int type, int x1, int y1, int x2, int y2, const char* text)
{
    memset(item, 0, sizeof *item);
    item->Type = type;
    item->X1 = x1;
    item->Y1 = y1;
    item->X2 = x2;
    item->Y2 = y2;
    strcpy(item->Data, text); /* each text here is far shorter than ItemTextSize */
}

/* Shows a message of two lines, the title and one text, with an OK button. */
static void ShowMessage(const StartupInfo* info, const char* title, const char* text)
{
    const char* lines[2];
    lines[0] = title;
    lines[1] = text;
    info->Message(info->ModuleNumber, MessageOkButton, NULL, lines, 2, 0);
}

int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector,
                     intptr_t reserved)
{
    DialogItem items[ItemCount];
    /* "Hello, " and "!" around a name of at most ItemTextSize - 1 bytes. */
    char greeting[ItemTextSize + 16];
    size_t i;
    (void)count;
    (void)vector;
    (void)reserved;

    SetItem(&items[FrameItem], ItemBox, 0, 0, DialogWidth - 1, DialogHeight - 1, "Greeting");
    SetItem(&items[NameLabel], ItemText, 3, 2, 0, 0, "Name");
    SetItem(&items[NameField], ItemEdit, 9, 2, DialogWidth - 4, 0, "");
    items[NameField].Focus = 1;
    SetItem(&items[ShoutBox], ItemCheckBox, 3, 4, 0, 0, "Shout");
    /* Buttons with ItemCenterGroup share their row, centred: X1 is not used. */
    SetItem(&items[OkButton], ItemButton, 0, 6, 0, 0, "OK");
    items[OkButton].Flags = ItemCenterGroup;
    items[OkButton].DefaultButton = 1;
    SetItem(&items[CancelButton], ItemButton, 0, 6, 0, 0, "Cancel");
    items[CancelButton].Flags = ItemCenterGroup;

    /* Shown again, with what the user typed, until a name is given or the
     * user leaves: Cancel, or Esc (-1). */
    for (;;) {
        int closedBy = info->Dialog(info->ModuleNumber, -1, -1, DialogWidth, DialogHeight, NULL, items,
                                    ItemCount);
        if (closedBy != OkButton)
            return 0;
        if (items[NameField].Data[0] != '\0')
            break;
        ShowMessage(info, "Greeting", "Type a name first");
    }

    strcpy(greeting, "Hello, ");
    strcat(greeting, items[NameField].Data);
    strcat(greeting, "!");
    if (items[ShoutBox].Selected) {
        /* Capitals of the Latin letters; the texts are code page 866, whose
         * other letters this leaves as they are. */
        for (i = 0; greeting[i] != '\0'; ++i)
            if (greeting[i] >= 'a' && greeting[i] <= 'z')
                greeting[i] = (char)(greeting[i] - 'a' + 'A');
    }
    ShowMessage(info, "Greeting", greeting);
    return 0;
}
