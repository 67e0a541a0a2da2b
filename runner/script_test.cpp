/* script_test.cpp: scripts and case files as written by hand: what each
 * line becomes, and the line and the words of every mistake. */
#include "runner/case_file.h"
#include "runner/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// EXPECT rather than ASSERT, so a failure still returns what was parsed, with the parser's message
// beside it.
std::vector<Showing> Parsed(const std::string& text)
{
    std::vector<Showing> showings;
    std::string error;
    EXPECT_TRUE(ParseScript(ScriptLinesOf(text, "s"), &showings, &error)) << error;
    return showings;
}

TEST(Script, ReadsShowingsAndTheirAnswers)
{
    // Covers a leading comment line, indentation, a trailing comment, a quoted UTF-8 name, a CRLF
    // ending, two statements on one line and a blank line.
    const std::vector<Showing> showings = Parsed(
        "# the password dialog\n"
        "dialog\n"
        "  set #2 12            # the length\n"
        "  set \"Длина пароля\" \"a b\"\r\n"
        "  check \"Upper case\"; uncheck Digits\n"
        "  press More\n"
        "\n"
        "dialog; cancel\n"
        "message press #1\n"
        "message cancel\n"
        "message close\n");
    // Two dialogs and three messages; the comment and blank lines add no showing.
    ASSERT_EQ(showings.size(), 5u);
    ASSERT_TRUE(showings[0].dialog);
    const std::vector<Answer>& first = showings[0].answers;
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].kind, AnswerKind::Set);
    EXPECT_EQ(first[0].item.index, 2);
    EXPECT_EQ(first[0].text, "12");
    EXPECT_EQ(first[0].where, "s:3");
    EXPECT_EQ(first[1].item.index, -1);
    EXPECT_EQ(first[1].item.text, "Длина пароля");
    // The quotes belong to neither the item name nor the text.
    EXPECT_EQ(first[1].text, "a b");
    EXPECT_EQ(first[2].kind, AnswerKind::Check);
    EXPECT_EQ(first[2].item.text, "Upper case");
    EXPECT_EQ(first[3].kind, AnswerKind::Uncheck);
    EXPECT_EQ(first[3].item.text, "Digits");
    EXPECT_EQ(first[4].kind, AnswerKind::Press);
    EXPECT_EQ(showings[1].answers.size(), 1u);
    EXPECT_EQ(showings[1].answers[0].kind, AnswerKind::Cancel);
    EXPECT_FALSE(showings[2].dialog);
    EXPECT_EQ(showings[2].answers[0].item.index, 1);
    // source is the rejoined statement, kept for reports.
    EXPECT_EQ(showings[2].source, "message press #1");
    EXPECT_EQ(showings[3].answers[0].kind, AnswerKind::Cancel);
    EXPECT_EQ(showings[4].answers[0].kind, AnswerKind::Close);
}

TEST(Script, QuotedWordsAreTextsNotIndexesOrComments)
{
    // A quoted #3 stays a text, '#' and ';' inside quotes are plain characters, and "" is an empty
    // item name.
    const std::vector<Showing> showings = Parsed("dialog; set \"#3\" \"# not a comment; nor a line end\"; press \"\"");
    ASSERT_EQ(showings.size(), 1u);
    const std::vector<Answer>& answers = showings[0].answers;
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].item.index, -1);
    EXPECT_EQ(answers[0].item.text, "#3");
    EXPECT_EQ(answers[0].text, "# not a comment; nor a line end");
    EXPECT_EQ(answers[1].item.text, "");
}

TEST(Script, NamesTheLineAndWhatWasExpected)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // Each script must fail with exactly this message, file:line first; a dialog left open is
    // reported at s:1, where it began, and message press without a button gets the general message
    // usage.
    const Case cases[] = {
        {"set #2 12", "s:1: expected dialog before set"},
        {"dialog\nset #2 a b\npress OK", "s:2: expected set ITEM TEXT (a text of several words is quoted)"},
        {"dialog\ncheck\npress OK", "s:2: expected check ITEM"},
        {"dialog\npress OK Cancel", "s:2: expected press ITEM"},
        {"dialog\nset #2 \"12\npress OK", "s:2: expected a closing double quote"},
        {"dialog\nset #2x 1\npress OK", "s:2: expected an item: #N (its index) or its text, not #2x"},
        {"dialog\nset #2 1\ndialog", "s:3: expected press or cancel to close the dialog begun at s:1"},
        {"dialog\nmessage press OK", "s:2: expected press or cancel to close the dialog begun at s:1"},
        {"dialog\nset #2 1", "s:1: expected press or cancel to close this dialog before the script ends"},
        {"message", "s:1: expected message press BUTTON, message close, or message cancel"},
        {"message press", "s:1: expected message press BUTTON, message close, or message cancel"},
        {"press OK", "s:1: expected dialog before press"},
        {"dialog; type x; press OK", "s:1: expected dialog, message, set, check, uncheck, press or cancel, not type x"},
        {"dialog\nset #1 \xff\npress OK", "s:2: expected UTF-8 text"},
    };
    for (const Case& c : cases) {
        std::vector<Showing> showings;
        std::string error;
        // ScriptLinesOf files every line under "s", so positions read s:N.
        EXPECT_FALSE(ParseScript(ScriptLinesOf(c.script, "s"), &showings, &error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(CaseFile, ReadsCasesWithTheirScriptsAndExpectedTranscripts)
{
    // The first case's expected block keeps its blank line and ends at end; the second case
    // indents its lines and names an expected file.
    const std::string text =
        "# two cases\n"
        "case length and upper case\n"
        "run {applet} a \"b c\"\n"
        "dialog\n"
        "  press More\n"
        "expect\n"
        "run \"{applet}\"\n"
        "  line \"a\"\n"
        "\n"
        "end\n"
        "case opened\n"
        "  open {applet}\n"
        "  expect opened.txt\n";
    std::vector<Case> cases;
    std::string error;
    ASSERT_TRUE(ParseCases(text, "dir/t.cases", &cases, &error)) << error;
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].name, "length and upper case");
    // A case's position is its case line.
    EXPECT_EQ(cases[0].where, "dir/t.cases:2");
    EXPECT_FALSE(cases[0].open);
    EXPECT_EQ(cases[0].command, "{applet} a \"b c\"");
    ASSERT_EQ(cases[0].script.size(), 2u);
    // Script lines keep their numbers within the case file, so errors point into it.
    EXPECT_EQ(cases[0].script[1].line, 5);
    EXPECT_TRUE(cases[0].expects);
    // The expected run lines are kept verbatim, quotes and indentation included, and the blank
    // line becomes an empty string.
    EXPECT_EQ(cases[0].expected, (std::vector<std::string>{"run \"{applet}\"", "  line \"a\"", ""}));
    EXPECT_TRUE(cases[1].open);
    // The test expects the expect file to be resolved against the case file's folder.
    EXPECT_EQ(cases[1].expectFile, "dir/opened.txt");
    EXPECT_TRUE(cases[1].script.empty());
}

TEST(CaseFile, TakesTheBlocksOwnIndentationOff)
{
    std::vector<Case> cases;
    std::string error;
    // The four spaces before ran are the expected block's own indentation.
    ASSERT_TRUE(ParseCases("case a\n  run x\n  expect\n    ran\n\n      deeper\n  end\n", "c", &cases, &error));
    // Six spaces less the block's four leave deeper with two.
    EXPECT_EQ(cases[0].expected, (std::vector<std::string>{"ran", "", "  deeper"}));
}

TEST(CaseFile, NamesTheLineOfEachMistake)
{
    struct Mistake {
        const char* text;
        const char* error;
    };
    // The third mistake is reported at case a's own line once case b begins; the last has no line,
    // since an empty case file is reported against the file as a whole.
    const Mistake mistakes[] = {
        {"run x", "c:1: expected case NAME before run"},
        {"case\nrun x", "c:1: expected case NAME"},
        {"case a\ndialog\npress OK\ncase b\nrun x", "c:1: expected run COMMAND or open FILE in this case"},
        {"case a\nrun x\nopen y", "c:3: expected one run or open in a case, not two"},
        {"case a\nrun", "c:2: expected run COMMAND"},
        {"case a\nrun x\nexpect\nran", "c:3: expected a line end to close the expected transcript"},
        {"case a\nrun x\nexpect f\nexpect g", "c:4: expected one expect in a case, not two"},
        {"# nothing\n", "c: expected at least one case NAME"},
    };
    for (const Mistake& c : mistakes) {
        std::vector<Case> parsed;
        std::string error;
        EXPECT_FALSE(ParseCases(c.text, "c", &parsed, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
