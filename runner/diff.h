/* diff.h: a transcript compared with the expected one, line by line, and
 * the unified diff between them.
 *
 * An expected line may hold {/RE/}: it matches any text that the regular
 * expression RE (ECMAScript) matches whole, for what differs from run to run
 * (a random password: "{/[A-Z0-9]{12}/}"). Everything else matches itself. */
#ifndef RUNNER_DIFF_H
#define RUNNER_DIFF_H

#include <memory>
#include <string>
#include <vector>

/* A line with patterns, as one compiled expression (diff.cpp). */
struct LinePattern;

/* An expected line, ready to match. */
struct ExpectedLine {
    std::string text;
    std::shared_ptr<const LinePattern> pattern; /* set when the line holds {/RE/} */
};

/* Prepares the expected lines; false with *error ("line N: ...") for a
 * pattern that is not a regular expression. */
bool ExpectedLinesOf(const std::vector<std::string>& lines, std::vector<ExpectedLine>* expected, std::string* error);

bool LineMatches(const ExpectedLine& expected, const std::string& actual);

/* The unified diff, three lines of context, from the expected lines to the
 * actual ones; empty when every line matches. */
std::string UnifiedDiff(const std::vector<ExpectedLine>& expected, const std::vector<std::string>& actual,
                        const std::string& expectedName, const std::string& actualName);

#endif
