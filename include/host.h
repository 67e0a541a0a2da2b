/* host.h: the host's records and services as our host publishes them.
 *
 * The host loads the launcher plug-in and talks to it, and through it to the
 * applets, with the records and function types declared here. Both sides of
 * every call take their binary form from this one header.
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

/* Element type codes. */
enum {
    ItemText = 0,        /* a text label */
    ItemBox = 3,         /* the double frame around a dialog; its text is the title */
    ItemEdit = 4,        /* a one-line edit field */
    ItemButton = 7,      /* a push button; it closes the dialog */
    ItemCheckBox = 8,    /* a check box */
    ItemRadioButton = 9, /* a radio button of a group */
};

/* Element flags. */
enum {
    ItemGroupStart = 0x400,   /* this radio button opens a new group */
    ItemCenterGroup = 0x4000, /* buttons with this flag share their row, side by side, centred */
};

/* Values that tumbler stores in the yes/no fields of a DialogItem; the host
 * takes any non-zero value as yes. */
enum {
    ItemFocusOn = 0x80,
    ItemSelectedOn = 0x40,
    ItemDefaultOn = 0x20,
};

/* The length of a dialog element's text buffer, NUL included. */
enum { ItemTextSize = 512 };

/* One dialog element. Coordinates count from the dialog's top-left corner. */
typedef struct DialogItem {
    int32_t Type;          /* one of the Item... type codes */
    int32_t X1;            /* left column */
    int32_t Y1;            /* top row */
    int32_t X2;            /* right column (frame and edit fields) */
    int32_t Y2;            /* bottom row (frame) */
    int32_t Focus;         /* non-zero: the element has the focus */
    int32_t Selected;      /* non-zero: check box checked, radio button chosen */
    uint32_t Flags;        /* Item... flags */
    int32_t DefaultButton; /* non-zero: the button that Enter presses */
    char Data[ItemTextSize]; /* the element's NUL-terminated 8-bit text */
} DialogItem;

/* ---- Services ------------------------------------------------------------- */

/* Message flags. */
enum {
    MessageOneText = 0x20,     /* lines are one text separated by line feeds */
    MessageOkButton = 0x10000, /* the message has an OK button */
};

/* Shows a modal dialog of count elements, width x height cells, centred where
 * x and y are -1. Returns the index of the element that closed it, or -1 when
 * none did (cancelled); the user's changes are written back into items:
 * texts of edit fields, selected fields of check boxes and radio buttons. */
typedef int(HOSTCALL* DialogFunction)(HostWord moduleNumber, int x, int y, int width, int height,
                                      const char* helpTopic, DialogItem* items, int count);

/* Shows a modal message of lineCount lines, the first being its title. With
 * MessageOneText, lines is a single text split at its line feeds; otherwise an
 * array of text pointers. Returns when the user closes it. */
typedef int(HOSTCALL* MessageFunction)(HostWord moduleNumber, uint32_t flags, const char* helpTopic,
                                       const char* const* lines, int lineCount, int buttonCount);

/* Converts decimal text to a signed integer: leading spaces are skipped, an
 * optional sign and digits are read up to the first other byte, no digit gives
 * 0, and a value out of range saturates. */
typedef int(HOSTCALL* TextToIntegerFunction)(const char* text);

/* Writes value in radix 2 to 36 into destination, NUL-terminated; returns
 * destination. */
typedef char*(HOSTCALL* IntegerToTextFunction)(int value, char* destination, int radix);

/* ---- Records -------------------------------------------------------------- */

/* The host's table of standard functions. */
typedef struct HostFunctionTable {
    HostWord StructSize;                 /* sizeof(HostFunctionTable) */
    TextToIntegerFunction TextToInteger; /* decimal text to integer */
    IntegerToTextFunction IntegerToText; /* integer to text in a radix */
    HostWord Reserved[54];
} HostFunctionTable;

/* What the host hands a plug-in once, before any other call. */
typedef struct StartupInfo {
    HostWord StructSize;              /* sizeof(StartupInfo) */
    HostWord ModuleNumber;            /* first argument of every service call */
    DialogFunction Dialog;            /* the dialog service */
    MessageFunction Message;          /* the message service */
    HostFunctionTable* FunctionTable; /* the standard functions */
    HostWord Reserved[88];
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
