/* case_file.cpp: a case file's lines into cases. */
#include "case_file.h"

namespace {

// Strips spaces and tabs from both ends; a text that is empty or all blanks gives "". For example,
// "  a b\t" becomes "a b".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/* The word that opens a trimmed line, and the rest after it. */
void Split(const std::string& line, std::string* word, std::string* rest)
{
    // With no blank in the line, npos makes substr take the whole line as the word and leaves rest
    // empty. For "run  x y", word is "run" and rest is "x y", because Trimmed drops the run of
    // separators.
    const size_t space = line.find_first_of(" \t");
    *word = line.substr(0, space);
    *rest = space == std::string::npos ? "" : Trimmed(line.substr(space));
}

/* The folder part of a path, with its separator; empty for none. */
std::string FolderOf(const std::string& path)
{
    // Both separator kinds count, so "dir/sub\\a.txt" gives "dir/sub\\".
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool IsAbsolute(const std::string& path)
{
    // A leading slash or backslash counts as absolute, and so does a colon at index 1 as in "C:x".
    // Any other path gets the case file's folder put in front of it.
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

} // namespace

bool ParseCases(const std::string& text, const std::string& file, std::vector<Case>* cases, std::string* error)
{
    cases->clear();
    const std::vector<ScriptLine> lines = ScriptLinesOf(text, file);
    // Puts "file:line: what" in *error and returns false, so each caller can return its result
    // directly.
    auto fail = [&](const ScriptLine& line, const std::string& what) {
        *error = file + ":" + std::to_string(line.line) + ": " + what;
        return false;
    };
    // Checks that the latest case got its run or open before another case starts and at the end of
    // the file. It gives true when there are no cases at all, which the check after the loop
    // reports.
    auto finished = [&]() {
        if (cases->empty() || !cases->back().command.empty())
            return true;
        *error = cases->back().where + ": expected run COMMAND or open FILE in this case";
        return false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const ScriptLine& line = lines[i];
        const std::string trimmed = Trimmed(line.text);
        // Blank and '#' lines are skipped only here; lines inside an expect block are used up by
        // the inner scan and never reach this test.
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        std::string word;
        std::string rest;
        Split(trimmed, &word, &rest);
        if (word == "case") {
            if (!finished())
                return false;
            if (rest.empty())
                return fail(line, "expected case NAME");
            // The values go in field order: name, where, open, command, script, expects, expected,
            // expectFile.
            cases->push_back({rest, file + ":" + std::to_string(line.line), false, "", {}, false, {}, ""});
            continue;
        }
        // Any keyword or script line before the first case line is a mistake.
        if (cases->empty())
            return fail(line, "expected case NAME before " + word);
        Case& current = cases->back();
        if (word == "run" || word == "open") {
            if (!current.command.empty())
                return fail(line, "expected one run or open in a case, not two");
            if (rest.empty())
                return fail(line, word == "run" ? "expected run COMMAND" : "expected open FILE");
            current.open = word == "open";
            current.command = rest;
        } else if (word == "expect") {
            if (current.expects)
                return fail(line, "expected one expect in a case, not two");
            current.expects = true;
            if (!rest.empty()) {
                // Only expectFile is set here; expected stays empty.
                current.expectFile = IsAbsolute(rest) ? rest : FolderOf(file) + rest;
                continue;
            }
            size_t end = i + 1;
            // The first line that trims to "end" closes the block, so the closing line may be
            // indented.
            while (end < lines.size() && Trimmed(lines[end].text) != "end")
                ++end;
            if (end == lines.size())
                return fail(line, "expected a line end to close the expected transcript");
            /* The block may be indented as a whole: the least indentation of
             * its lines is taken off every line. */
            size_t indent = std::string::npos;
            for (size_t k = i + 1; k < end; ++k) {
                // Only spaces count as indentation, not tabs. A blank or all-space line gives npos
                // and does not lower the indent.
                const size_t at = lines[k].text.find_first_not_of(' ');
                if (at != std::string::npos && at < indent)
                    indent = at;
            }
            for (size_t k = i + 1; k < end; ++k) {
                const std::string& shown = lines[k].text;
                // For the lines "    a" and "      b", indent is 4, giving "a" and "  b". A line
                // no longer than the indent can only be blank or all spaces, and it becomes "".
                current.expected.push_back(shown.size() > indent ? shown.substr(indent) : Trimmed(shown));
            }
            // The loop's ++i then steps past the "end" line.
            i = end;
        } else {
            // Every other word makes a script line, kept whole with its line number.
            current.script.push_back(line);
        }
    }
    if (cases->empty()) {
        *error = file + ": expected at least one case NAME";
        return false;
    }
    return finished();
}
