/* case_file.h: several runs of an applet in one file, each with its answers
 * and the transcript it is expected to give.
 *
 *   case NAME               starts a case
 *   run COMMAND             or: open FILE
 *   ...                     the case's script (script.h)
 *   expect                  the expected transcript, up to a line "end";
 *   ...                     the least indentation of its lines is taken off
 *   end                     every line
 *   expect FILE             or: the expected transcript in FILE, relative to
 *                           the case file's folder
 *
 * Blank lines and lines that start with '#' are skipped outside an expected
 * transcript. */
#ifndef RUNNER_CASE_FILE_H
#define RUNNER_CASE_FILE_H

#include "script.h"

#include <string>
#include <vector>

struct Case {
    std::string name;
    std::string where;               /* "file:line" of its case line */
    bool open;                       /* open FILE, else run COMMAND */
    std::string command;             /* COMMAND or FILE as written, {applet} still in it */
    std::vector<ScriptLine> script;  /* the answers' lines */
    bool expects;                    /* an expected transcript is given */
    std::vector<std::string> expected; /* inline: its lines */
    std::string expectFile;          /* or the file that holds it, as a path from here */
};

/* Reads the cases of text, read from file. On a mistake returns false with
 * *error saying "file:line: " and what was expected there. */
bool ParseCases(const std::string& text, const std::string& file, std::vector<Case>* cases, std::string* error);

#endif
