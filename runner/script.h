/* script.h: the answers that a test gives the showings of an applet, in
 * order, read from the script's text.
 *
 *   dialog                  the next showing is a dialog; the lines below answer it
 *     set ITEM TEXT         an edit field gets TEXT
 *     check ITEM            a check box is set, a radio button chosen
 *     uncheck ITEM          a check box is cleared
 *     press ITEM            the dialog closes with ITEM
 *     cancel                the dialog closes with -1
 *   message press ITEM      the next showing is a message, closed by that button
 *   message cancel          ... closed with -1
 *
 * ITEM is #N (an index) or a text, quoted or one bare word. A ';' outside
 * quotes also ends a line; a word that starts with '#' and no digit starts a
 * comment. */
#ifndef RUNNER_SCRIPT_H
#define RUNNER_SCRIPT_H

#include <string>
#include <vector>

/* One line of a script as read, and where it was read. */
struct ScriptLine {
    std::string file; /* the script's name, or "--answer" */
    int line;         /* from 1 */
    std::string text; /* UTF-8, without its line end */
};

enum class AnswerKind { Set, Check, Uncheck, Press, Cancel, Close };

/* An item or a button: by its index (#N) or by its text. */
struct ItemName {
    int index;        /* -1 when named by text */
    std::string text; /* UTF-8 */
};

struct Answer {
    AnswerKind kind;
    ItemName item;     /* Set, Check, Uncheck, Press */
    std::string text;  /* Set: the field's new text, UTF-8 */
    std::string where; /* "file:line" */
};

/* The answers of one showing. */
struct Showing {
    bool dialog;                 /* a dialog, else a message */
    std::vector<Answer> answers; /* a message has one: Press or Cancel */
    std::string where;           /* where the showing's answers begin */
    std::string source;          /* how the script wrote it, for reports */
};

/* Reads lines into showings. On a mistake returns false with *error saying
 * "file:line: " and what was expected there; showings then holds no meaning. */
bool ParseScript(const std::vector<ScriptLine>& lines, std::vector<Showing>* showings, std::string* error);

/* The lines of a script's text, numbered from firstLine; a CR before a line
 * feed is dropped. */
std::vector<ScriptLine> ScriptLinesOf(const std::string& text, const std::string& file, int firstLine = 1);

/* How an item name reads in reports: #N, or the text in double quotes. */
std::string ItemNameText(const ItemName& name);

#endif
