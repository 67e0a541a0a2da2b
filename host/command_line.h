/* command_line.h: the host's command line without a terminal: an edit line
 * with a history of this run's commands, and the reading of a command. */
#ifndef HOST_COMMAND_LINE_H
#define HOST_COMMAND_LINE_H

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    std::wstring text;                 /* what the line holds */
    size_t cursor = 0;                 /* index into text, 0..text.size() */
    std::vector<std::wstring> history; /* commands given, oldest first */
    size_t historyIndex = 0;           /* the entry shown; history.size() when none is */
    std::wstring draft;                /* the text before the history was walked */
};

/* What the command line does, as its key table binds them. */
enum class LineAction {
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
    DeleteToEnd,    /* from the cursor to the end of the line */
    DeleteWordLeft, /* the spaces left of the cursor and the word before them */
    Older, /* the previous command of the history */
    Newer, /* the next one, and after the last the text typed before */
    Clear, /* empty the line: see CommandLineClear */
};

/* Inserts a character at the cursor. */
void CommandLineType(CommandLine& line, wchar_t character);

/* Edits the line, or walks its history. */
void CommandLineAct(CommandLine& line, LineAction action);

/* Empties the line without keeping its text, and leaves the history walk:
 * the next Older shows the last command again. */
void CommandLineClear(CommandLine& line);

/* The first character shown when room cells show the line: as far left as
 * keeps the cursor within room cells of it, so the cursor stays in view. The
 * cost depends on room, not on the length of the text. */
size_t CommandLineFirstShown(const CommandLine& line, int room);

/* Empties the line and returns its text, which joins the history unless it
 * is blank or repeats the last entry. */
std::wstring CommandLineTake(CommandLine& line);

enum class CommandKind {
    Empty,        /* nothing but spaces */
    Plugin,       /* the plug-in's prefix and ':' or a space, or the prefix alone */
    ChangeFolder, /* "cd" and a folder; "cd" alone means the home folder */
    Unknown,      /* anything else */
};

struct Command {
    CommandKind kind;
    std::wstring argument; /* Plugin: the text after the separator, as typed;
                              ChangeFolder: the folder, without the spaces around it */
};

/* Reads a command; leading spaces are skipped, the prefix and "cd" match
 * whatever the case of their letters. */
Command ParseCommand(std::wstring_view text, std::wstring_view prefix);

#endif
