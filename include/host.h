/* host.h: the host's records and services as our host publishes them.
 *
 * The host loads the launcher plug-in and talks to it, and through it to the
 * applets, with the records and function types declared here. Both sides of
 * every call take their binary form from this one header.
 *
 * An applet reaches the host through the StartupInfo that FarMain receives:
 *
 *     info->Message(info->ModuleNumber, MessageOkButton, NULL, lines, 2, 0);
 *
 * Every service takes the module number from that record first, and runs on
 * the host's own thread: it returns when the user has closed what it shows.
 * Nothing that an applet lends a service (texts, items) is kept after the
 * call.
 *
 * Texts: every text that an applet hands the host or receives from it is
 * 8-bit, NUL-terminated, in code page 866 (the DOS Cyrillic code page, whose
 * first 128 bytes are ASCII): the host shows byte 0xE0 as the Cyrillic small
 * letter er, never as UTF-8 or as the system's code page. Bytes 0x01 to 0x1F
 * are shown as code page 866 consoles show them (0x01 as a smiling face), so
 * write line breaks only where a service says it splits at them. A dialog's
 * edit field takes only the characters that code page 866 holds. The arguments
 * that FarMain receives are code page 866 too. Lengths are in bytes, and each
 * byte takes one cell on the screen.
 *
 * The records were laid out for a 32-bit machine. Every field that may hold a
 * pointer is one machine word (intptr_t), so on a 32-bit build the records are
 * exactly 372, 228 and 44 bytes, and on a 64-bit build twice that. Fields the
 * system does not use are reserved words; they travel with the record
 * unchanged. DialogItem holds no pointer and is 548 bytes everywhere. */
#ifndef HOST_H
#define HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The calling convention of every call across a module boundary: the plug-in's
 * entry points, the services and conversions in the records, and FarMain.
 * Windows plug-in interfaces use __stdcall on 32-bit x86; everywhere else there
 * is one convention and the macro is empty. GCC, clang and mingw-w64 say 32-bit
 * x86 by __i386__, Microsoft's compiler only by _M_IX86: either one counts. */
#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define HOSTCALL __stdcall
#else
#define HOSTCALL
#endif

/* Marks a function that a module exports. A Windows module names its exports,
 * undecorated, in its module-definition file instead. */
#ifdef _WIN32
#define MODULE_EXPORT
#else
#define MODULE_EXPORT __attribute__((visibility("default")))
#endif

/* One word of a host record. */
typedef intptr_t HostWord;

/* ---- Dialog elements ------------------------------------------------------ */

/* A dialog is an array of DialogItems that the dialog service shows in a
 * box of width x height cells. Every coordinate of an item counts cells from
 * the box's top-left corner, which is column 0, row 0; the last column is
 * width - 1 and the last row height - 1. Text that reaches past the box's
 * right edge is cut there: keep every item inside the box. The usual frame
 * is an ItemBox from (0, 0) to (width - 1, height - 1), its title centred on
 * its top edge.
 *
 * Element type codes. */
enum {
    ItemText = 0,        /* a text label at (X1, Y1) */
    ItemBox = 3,         /* a double frame from (X1, Y1) to (X2, Y2), corners included; its text is
                            the title, centred on its top edge */
    ItemEdit = 4,        /* a one-line edit field from column X1 to X2 on row Y1, its text the field's
                            text; a longer text scrolls in it (up to 511 bytes) */
    ItemButton = 7,      /* a push button at (X1, Y1), drawn "[ Text ]"; pressing it closes the dialog
                            with its index */
    ItemCheckBox = 8,    /* a check box at (X1, Y1), drawn "[x] Text"; Selected is its state */
    ItemRadioButton = 9, /* a radio button at (X1, Y1), drawn "(*) Text"; choosing one clears the
                            others of its group; Selected is its state */
};

/* Element flags. */
enum {
    /* This radio button opens a new group. A group is a run of adjacent radio
     * buttons in the array: any other item, or this flag, ends it. */
    ItemGroupStart = 0x400,
    /* Buttons with this flag on one row (the same Y1) stand side by side, in
     * array order, one cell apart, the group centred across the dialog's
     * width; their X1 is not read. Buttons without it keep their X1. */
    ItemCenterGroup = 0x4000,
};

/* Values for the yes/no fields of a DialogItem (Focus, Selected,
 * DefaultButton). The host takes any non-zero value as yes, and writes back
 * 1 or 0 only where the user changed a state. */
enum {
    ItemFocusOn = 0x80,
    ItemSelectedOn = 0x40,
    ItemDefaultOn = 0x20,
};

/* The length of a dialog element's text buffer, NUL included. */
enum { ItemTextSize = 512 };

/* One dialog element, 548 bytes. */
typedef struct DialogItem {
    int32_t Type;          /* one of the Item... type codes */
    int32_t X1;            /* left column, from the dialog's left edge (0) */
    int32_t Y1;            /* row, from the dialog's top edge (0) */
    int32_t X2;            /* right column, included: frames and edit fields; else unread */
    int32_t Y2;            /* bottom row, included: frames; else unread */
    int32_t Focus;         /* non-zero: the element has the focus when the dialog opens (the first
                              such focusable element; with none, the first focusable one) */
    int32_t Selected;      /* non-zero: check box checked, radio button chosen; written back */
    uint32_t Flags;        /* Item... flags */
    int32_t DefaultButton; /* non-zero: the button that Enter presses when the focus is not on a
                              button, drawn "{ Text }" */
    char Data[ItemTextSize]; /* the element's NUL-terminated code page 866 text; an edit field's is
                                written back */
} DialogItem;

/* ---- Services ------------------------------------------------------------- */

/* Message flags. */
enum {
    /* lines is not an array but one text, whose line feeds end its lines;
     * lineCount must still give the number of lines to show (with 0 the box
     * shows nothing). */
    MessageOneText = 0x20,
    /* With a buttonCount of 0, the message has one button, "OK". */
    MessageOkButton = 0x10000,
};

/* Shows a modal dialog of count elements in a box width x height cells, its
 * top-left corner at column x, row y of the screen, or centred where x and y
 * are -1. The user moves with Tab, edits, checks and presses; the dialog
 * closes when a button is pressed (Enter on a button or elsewhere on the
 * default button, Space on a button) or when Enter is pressed with neither,
 * on the focused element. Returns the index in items of the element that
 * closed it, or -1 when the user cancelled (Esc) or the dialog could not be
 * shown. Whatever closed it, the user's changes are written back into items:
 * the texts of edit fields, the Selected fields of check boxes and radio
 * buttons. helpTopic is not read (pass NULL).
 *
 *     DialogItem items[3] = {
 *         {ItemBox, 0, 0, 29, 5, 0, 0, 0, 0, "Name"},
 *         {ItemEdit, 2, 2, 27, 0, ItemFocusOn, 0, 0, 0, ""},
 *         {ItemButton, 0, 4, 0, 0, 0, 0, ItemCenterGroup, ItemDefaultOn, "OK"},
 *     };
 *     if (info->Dialog(info->ModuleNumber, -1, -1, 30, 6, NULL, items, 3) == 2)
 *         ... items[1].Data holds the name typed ...
 */
typedef int(HOSTCALL* DialogFunction)(HostWord moduleNumber, int x, int y, int width, int height,
                                      const char* helpTopic, DialogItem* items, int count);

/* Shows a modal message box of lineCount lines: the first is its title, the
 * others its text, one per row. With MessageOneText, lines is a single text
 * split at its line feeds (pass it cast to const char* const*); otherwise an
 * array of lineCount text pointers. With a buttonCount of N > 0 the last N
 * lines are buttons instead, drawn side by side under the text (never the
 * title: at most lineCount - 1 of them); with N = 0 and MessageOkButton one
 * button, "OK"; else none. The user moves between buttons with Left, Right
 * and Tab, chooses with Enter or Space, cancels with Esc. Returns the index of
 * the chosen button among the buttons (0 for the first, and for the OK
 * button), or -1 when the message was cancelled or could not be shown. A
 * message without buttons closes on Enter or Space with 0. Lines wider than
 * the screen end in "...", and a message taller than the screen scrolls.
 * helpTopic is not read (pass NULL).
 *
 *     const char* lines[] = {"Save", "The file has changed.", "Save", "Discard"};
 *     int answer = info->Message(info->ModuleNumber, 0, NULL, lines, 4, 2);
 *     (0: Save, 1: Discard, -1: cancelled)
 */
typedef int(HOSTCALL* MessageFunction)(HostWord moduleNumber, uint32_t flags, const char* helpTopic,
                                       const char* const* lines, int lineCount, int buttonCount);

/* Converts decimal text to a signed integer: leading spaces are skipped, an
 * optional sign and digits are read up to the first other byte, no digit gives
 * 0, and a value out of range saturates (to INT_MAX or INT_MIN): "  42x" gives
 * 42, "-7" gives -7, "" and "x" give 0. */
typedef int(HOSTCALL* TextToIntegerFunction)(const char* text);

/* Writes value in radix 2 to 36 into destination, with a leading "-" when it
 * is negative and lower-case letters for digits above 9, NUL-terminated;
 * returns destination. The longest text, INT_MIN in radix 2, takes 34 bytes;
 * a radix outside 2 to 36 writes an empty text.
 * IntegerToText(255, buffer, 16) writes "ff". */
typedef char*(HOSTCALL* IntegerToTextFunction)(int value, char* destination, int radix);

/* ---- Records -------------------------------------------------------------- */

/* The host's table of standard functions, reached through
 * StartupInfo.FunctionTable. */
typedef struct HostFunctionTable {
    HostWord StructSize;                 /* sizeof(HostFunctionTable) */
    TextToIntegerFunction TextToInteger; /* decimal text to integer */
    IntegerToTextFunction IntegerToText; /* integer to text in a radix */
    HostWord Reserved[54];               /* not for applets */
} HostFunctionTable;

/* What the host hands a plug-in once, before any other call, and what an
 * applet's FarMain receives (a copy that lives as long as the plug-in):
 * read it, never write it. */
typedef struct StartupInfo {
    HostWord StructSize;              /* sizeof(StartupInfo) */
    HostWord ModuleNumber;            /* first argument of every service call, as it is */
    DialogFunction Dialog;            /* the dialog service */
    MessageFunction Message;          /* the message service */
    HostFunctionTable* FunctionTable; /* the standard functions */
    HostWord Reserved[88];            /* not for applets */
} StartupInfo;

/* What a plug-in tells the host about itself. */
typedef struct PluginInfo {
    HostWord StructSize;       /* written by the plug-in: sizeof(PluginInfo) */
    const char* CommandPrefix; /* the prefix that routes command-line text to the plug-in */
    HostWord Reserved[9];
} PluginInfo;

/* The records' sizes, held at compile time in every language an applet may be
 * written in: C++11's static_assert, C11's _Static_assert, and in C99 an array
 * type whose size is negative when the condition fails. */
#if defined(__cplusplus)
#define HOST_LAYOUT_ASSERT(name, condition) static_assert(condition, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define HOST_LAYOUT_ASSERT(name, condition) _Static_assert(condition, #name)
#else
#define HOST_LAYOUT_ASSERT(name, condition) typedef char HostLayout##name[(condition) ? 1 : -1]
#endif

HOST_LAYOUT_ASSERT(StartupInfoIs93Words, sizeof(StartupInfo) == 93 * sizeof(HostWord));
HOST_LAYOUT_ASSERT(HostFunctionTableIs57Words, sizeof(HostFunctionTable) == 57 * sizeof(HostWord));
HOST_LAYOUT_ASSERT(PluginInfoIs11Words, sizeof(PluginInfo) == 11 * sizeof(HostWord));
HOST_LAYOUT_ASSERT(DialogItemIs548Bytes, sizeof(DialogItem) == 548);
HOST_LAYOUT_ASSERT(The32BitLayoutIsExact, sizeof(void*) != 4 || (sizeof(StartupInfo) == 372 &&
                                                                 sizeof(HostFunctionTable) == 228 &&
                                                                 sizeof(PluginInfo) == 44));

/* ---- Plug-in entry points ------------------------------------------------- */

/* Handle values that OpenPlugin and OpenFilePlugin return. */
#define PluginNoPanel ((intptr_t)-1)      /* nothing opened */
#define PluginAppletRan ((intptr_t)-2)    /* a module ran; no panel to open */

/* The entry points a plug-in exports, as the host resolves them. */
typedef void(HOSTCALL* SetStartupInfoFunction)(const StartupInfo* info);
typedef void(HOSTCALL* GetPluginInfoFunction)(PluginInfo* info);
typedef intptr_t(HOSTCALL* OpenPluginFunction)(int openFrom, const char* commandText);
typedef intptr_t(HOSTCALL* OpenFilePluginFunction)(const char* name, const void* data, int dataSize);

#ifdef __cplusplus
}
#endif

#endif
