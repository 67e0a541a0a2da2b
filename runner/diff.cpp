/* diff.cpp: the longest common subsequence of two line lists, and its hunks
 * written as diff -u writes them. */
#include "diff.h"

#include <algorithm>
#include <regex>

// Holds one expected line compiled as a single expression that must match the actual line whole.
struct LinePattern {
    std::regex whole;
};

namespace {

/* A character of a literal part, escaped for an ECMAScript expression. */
std::string Escaped(const std::string& text)
{
    // Puts a backslash before ECMAScript metacharacters so that literal text matches itself;
    // "(1-511)" becomes "\(1-511\)".
    static const std::string special = "\\^$.|?*+()[]{}/";
    std::string escaped;
    for (char c : text) {
        if (special.find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

enum class Step { Same, Removed, Added };

struct Edit {
    Step step;
    // Removed edits keep the current actual index, and Added edits keep the current expected
    // index.
    size_t expected; /* index into the expected lines (Same, Removed) */
    size_t actual;   /* index into the actual lines (Same, Added) */
};

// Builds the longest-common-subsequence table from the bottom right corner, then walks it from the
// top left to list the edits. The table takes (n+1)×(m+1) cells.
std::vector<Edit> Edits(const std::vector<ExpectedLine>& expected, const std::vector<std::string>& actual)
{
    const size_t n = expected.size();
    const size_t m = actual.size();
    /* common[i][j]: the longest common part of expected[i..] and actual[j..]. */
    std::vector<std::vector<unsigned>> common(n + 1, std::vector<unsigned>(m + 1, 0));
    // Counting down with i-- > 0 covers index 0 without wrapping the unsigned counter.
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;)
            common[i][j] = LineMatches(expected[i], actual[j]) ? common[i + 1][j + 1] + 1
                                                                : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::vector<Edit> edits;
    size_t i = 0;
    size_t j = 0;
    while (i < n || j < m) {
        // Matching lines are taken as Same as soon as they meet.
        if (i < n && j < m && LineMatches(expected[i], actual[j])) {
            edits.push_back({Step::Same, i++, j++});
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            edits.push_back({Step::Removed, i++, j});
        } else {
            edits.push_back({Step::Added, i, j++});
        }
    }
    return edits;
}

// Numbers lines from 1: start 5 with length 3 gives "6,3", and an empty range at 0 gives "0,0".
std::string Range(size_t start, size_t length)
{
    /* An empty range names the line before it, as diff -u does. */
    return std::to_string(length == 0 ? start : start + 1) + "," + std::to_string(length);
}

} // namespace

bool ExpectedLinesOf(const std::vector<std::string>& lines, std::vector<ExpectedLine>* expected, std::string* error)
{
    expected->clear();
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        // The original text is kept for the diff's "-" lines; pattern stays null unless a {/.../}
        // pair is found.
        ExpectedLine entry{line, nullptr};
        bool patterned = false;
        std::string expression;
        size_t done = 0;
        for (;;) {
            // Each {/RE/} pair becomes a non-capturing group, and the text around it is escaped.
            // So "a {/x+/} b" becomes "a (?:x+) b". A "{/" with no "/}" after it stays literal.
            const size_t open = line.find("{/", done);
            // The search for "/}" starts after "{/", so "{//}" gives an empty group.
            const size_t close = open == std::string::npos ? open : line.find("/}", open + 2);
            if (close == std::string::npos) {
                expression += Escaped(line.substr(done));
                break;
            }
            expression += Escaped(line.substr(done, open - done));
            expression += "(?:" + line.substr(open + 2, close - open - 2) + ")";
            patterned = true;
            done = close + 2;
        }
        if (patterned) {
            try {
                // Only lines with a pattern are compiled; plain lines are compared as strings.
                const std::regex whole(expression, std::regex::ECMAScript);
                entry.pattern = std::make_shared<const LinePattern>(LinePattern{whole});
            } catch (const std::regex_error& bad) {
                *error = "line " + std::to_string(k + 1) + ": the pattern is not a regular expression (" +
                         bad.what() + ")";
                return false;
            }
        }
        expected->push_back(std::move(entry));
    }
    return true;
}

bool LineMatches(const ExpectedLine& expected, const std::string& actual)
{
    // regex_match needs the expression to cover the whole actual line.
    return expected.pattern ? std::regex_match(actual, expected.pattern->whole) : expected.text == actual;
}

std::string UnifiedDiff(const std::vector<ExpectedLine>& expected, const std::vector<std::string>& actual,
                        const std::string& expectedName, const std::string& actualName)
{
    constexpr size_t Context = 3;
    const std::vector<Edit> edits = Edits(expected, actual);
    // Holds indices into edits, not line numbers.
    std::vector<size_t> changes;
    for (size_t e = 0; e < edits.size(); ++e) {
        if (edits[e].step != Step::Same)
            changes.push_back(e);
    }
    std::string diff;
    for (size_t c = 0; c < changes.size();) {
        /* A hunk: a change with its context, joined with every next change
         * whose context meets it. */
        size_t lastChange = changes[c];
        const size_t first = changes[c] > Context ? changes[c] - Context : 0;
        // Joins the next change when at most six Same edits lie between the two (a gap of at most
        // 7 edits). Changes at edits 1 and 8 join into one hunk; changes at 1 and 9 give two
        // hunks.
        while (++c < changes.size() && changes[c] - lastChange <= 2 * Context + 1)
            lastChange = changes[c];
        // last is one past the hunk's final edit, cut at the end of the edits.
        const size_t last = std::min(edits.size(), lastChange + 1 + Context);
        size_t expectedLength = 0;
        size_t actualLength = 0;
        std::string body;
        for (size_t e = first; e < last; ++e) {
            const Edit& edit = edits[e];
            if (edit.step != Step::Added)
                ++expectedLength;
            if (edit.step != Step::Removed)
                ++actualLength;
            // Same lines are printed from actual, so a pattern line shows the text it matched.
            body += edit.step == Step::Same      ? " " + actual[edit.actual]
                    : edit.step == Step::Removed ? "-" + expected[edit.expected].text
                                                 : "+" + actual[edit.actual];
            body += '\n';
        }
        // The header starts at the first edit's indices. For 8 expected lines and 9 actual lines,
        // the one change is edit 8, first is 5, and the header is "-6,3 +6,4".
        diff += "@@ -" + Range(edits[first].expected, expectedLength) + " +" +
                Range(edits[first].actual, actualLength) + " @@\n" + body;
    }
    // When nothing changed, the --- and +++ header lines are left out too.
    if (diff.empty())
        return diff;
    return "--- " + expectedName + "\n+++ " + actualName + "\n" + diff;
}
