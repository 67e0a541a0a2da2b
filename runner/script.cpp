/* script.cpp: a script's lines into words, statements and showings. */
#include "script.h"

#include "utf8.h"

#include <stdlib.h>

namespace {

// quoted keeps a quoted "#3" a text and a quoted verb no verb, and lets Rejoin restore the quotes.
struct Word {
    std::string text;
    bool quoted;
};
using Statement = std::vector<Word>;

std::string Where(const ScriptLine& line)
{
    return line.file + ":" + std::to_string(line.line);
}

/* The statements of one line: words separated by spaces and tabs, a quoted
 * text running to the next double quote, ';' between statements, and a
 * comment from a word that starts with '#' and no digit. */
bool StatementsOf(const std::string& text, std::vector<Statement>* statements, std::string* error)
{
    // Starts with one empty statement so the first words have a home; each ';' opens another, and
    // the empty ones, as from ';;' or a blank line, are skipped by ParseScript.
    statements->assign(1, Statement{});
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == ';') {
            statements->emplace_back();
            ++i;
        } else if (c == '#' && (i + 1 >= text.size() || text[i + 1] < '0' || text[i + 1] > '9')) {
            break;
        } else if (c == '"') {
            // No escapes: the text runs to the very next double quote and may hold spaces, ';' and
            // '#'.
            const size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                *error = "expected a closing double quote";
                return false;
            }
            statements->back().push_back({text.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            // A bare word ends only at a space, tab or ';', so a double quote inside it is kept as
            // a character.
            const size_t end = text.find_first_of(" \t;", i);
            const size_t stop = end == std::string::npos ? text.size() : end;
            statements->back().push_back({text.substr(i, stop - i), false});
            i = stop;
        }
    }
    return true;
}

/* #N, or a text. */
bool ItemOf(const Word& word, ItemName* item, std::string* error)
{
    const std::string& t = word.text;
    // Only an unquoted word of two or more characters starting with '#' is an index; StatementsOf
    // has already turned any '#' without a following digit into a comment.
    if (!word.quoted && t.size() > 1 && t[0] == '#') {
        // At most six digits, so atoi cannot overflow and #999999 is the largest index; #2x and
        // #1234567 are refused.
        if (t.size() > 7 || t.find_first_not_of("0123456789", 1) != std::string::npos) {
            *error = "expected an item: #N (its index) or its text, not " + t;
            return false;
        }
        *item = {atoi(t.c_str() + 1), ""};
        return true;
    }
    *item = {-1, t};
    return true;
}

// Builds report text: quoted words regain their quotes and words are joined by single spaces,
// whatever spacing the line had.
std::string Rejoin(const Statement& statement)
{
    std::string text;
    for (const Word& word : statement) {
        if (!text.empty())
            text += ' ';
        text += word.quoted ? "\"" + word.text + "\"" : word.text;
    }
    return text;
}

/* What the parser has read so far. */
struct Parse {
    std::vector<Showing>* showings;
    // True from a dialog statement until its press or cancel; while true the last showing is that
    // dialog, which Take relies on when it appends answers.
    bool dialogOpen;
    std::string dialogWhere;
};

/* One statement; false with the reason, without "file:line: ". */
bool Take(Parse& parse, const Statement& s, const std::string& where, std::string* error)
{
    // A quoted first word is never a verb, so a quoted "dialog" falls through to the final error.
    const std::string& verb = s[0].quoted ? std::string() : s[0].text;
    const std::string closeFirst = "expected press or cancel to close the dialog begun at " + parse.dialogWhere;
    // dialog takes no other words; dialog x reaches the final error.
    if (verb == "dialog" && s.size() == 1) {
        if (parse.dialogOpen) {
            *error = closeFirst;
            return false;
        }
        parse.showings->push_back({true, {}, where, "dialog"});
        parse.dialogOpen = true;
        parse.dialogWhere = where;
        return true;
    }
    if (verb == "message") {
        if (parse.dialogOpen) {
            *error = closeFirst;
            return false;
        }
        // Starts as Cancel; the last branch below keeps it only for message cancel.
        Answer answer{AnswerKind::Cancel, {-1, ""}, "", where};
        if (s.size() == 3 && !s[1].quoted && s[1].text == "press") {
            answer.kind = AnswerKind::Press;
            if (!ItemOf(s[2], &answer.item, error))
                return false;
        } else if (s.size() == 2 && !s[1].quoted && s[1].text == "close") {
            answer.kind = AnswerKind::Close;
        } else if (!(s.size() == 2 && !s[1].quoted && s[1].text == "cancel")) {
            *error = "expected message press BUTTON, message close, or message cancel";
            return false;
        }
        parse.showings->push_back({false, {answer}, where, Rejoin(s)});
        return true;
    }
    struct Form {
        const char* verb;
        AnswerKind kind;
        size_t words;
        const char* usage;
    };
    // words counts the verb: set #2 12 has three, while set #2 a b has four and gets the usage.
    static const Form forms[] = {
        {"set", AnswerKind::Set, 3, "set ITEM TEXT (a text of several words is quoted)"},
        {"check", AnswerKind::Check, 2, "check ITEM"},
        {"uncheck", AnswerKind::Uncheck, 2, "uncheck ITEM"},
        {"press", AnswerKind::Press, 2, "press ITEM"},
        {"cancel", AnswerKind::Cancel, 1, "cancel"},
    };
    for (const Form& form : forms) {
        if (verb != form.verb)
            continue;
        if (!parse.dialogOpen) {
            *error = "expected dialog before " + verb;
            return false;
        }
        if (s.size() != form.words) {
            *error = std::string("expected ") + form.usage;
            return false;
        }
        // Only set has a third word, its new text, quoted or bare.
        Answer answer{form.kind, {-1, ""}, s.size() == 3 ? s[2].text : "", where};
        if (s.size() > 1 && !ItemOf(s[1], &answer.item, error))
            return false;
        parse.showings->back().answers.push_back(answer);
        // set, check and uncheck leave the dialog open for more answers; press and cancel close
        // it.
        parse.dialogOpen = form.kind != AnswerKind::Press && form.kind != AnswerKind::Cancel;
        return true;
    }
    *error = "expected dialog, message, set, check, uncheck, press or cancel, not " + Rejoin(s);
    return false;
}

} // namespace

bool ParseScript(const std::vector<ScriptLine>& lines, std::vector<Showing>* showings, std::string* error)
{
    showings->clear();
    Parse parse{showings, false, ""};
    for (const ScriptLine& line : lines) {
        const std::string where = Where(line);
        std::u32string ignored;
        std::vector<Statement> statements;
        std::string reason;
        // The whole line is checked as UTF-8 before splitting; the decoded text is discarded.
        if (!DecodeUtf8(line.text, &ignored)) {
            reason = "expected UTF-8 text";
        } else if (StatementsOf(line.text, &statements, &reason)) {
            for (const Statement& statement : statements) {
                // Stops at the first failing statement of the line; reason then holds its message,
                // and all statements of a line share one position.
                if (!statement.empty() && !Take(parse, statement, where, &reason))
                    break;
            }
        }
        if (!reason.empty()) {
            *error = where + ": " + reason;
            return false;
        }
    }
    // A dialog still open at the end is reported at the line that began it.
    if (parse.dialogOpen) {
        *error = parse.dialogWhere + ": expected press or cancel to close this dialog before the script ends";
        return false;
    }
    return true;
}

std::vector<ScriptLine> ScriptLinesOf(const std::string& text, const std::string& file, int firstLine)
{
    std::vector<ScriptLine> lines;
    size_t start = 0;
    int number = firstLine;
    // A final line feed adds no empty line: "a\nb\n" gives two lines and empty text gives none,
    // while "a\n\n" gives "a" and an empty line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Only one CR right before the line feed is dropped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back({file, number++, line});
        start = end + 1;
    }
    return lines;
}

std::string ItemNameText(const ItemName& name)
{
    return name.index >= 0 ? "#" + std::to_string(name.index) : "\"" + name.text + "\"";
}
