/* answers_test.cpp: a script's answers applied to a small dialog and to
 * messages through the host's dialog logic, and the transcript's lines for
 * them. */
#include "runner/answers.h"

#include "code_page.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Zero-initialises every field not set here, and stores the UTF-8 label in Data as code page 866.
DialogItem Item(int type, int x, int y, const char* utf8Text, uint32_t flags = 0, int selected = 0, int isDefault = 0)
{
    DialogItem item{};
    item.Type = type;
    item.X1 = x;
    item.Y1 = y;
    item.Flags = flags;
    item.Selected = selected;
    item.DefaultButton = isDefault;
    Utf8ToCp866(utf8Text, item.Data, sizeof item.Data);
    return item;
}

/* A frame, a labelled field, a check box, a radio group of two, a label
 * that repeats a radio button's text, and two buttons. */
std::vector<DialogItem> Person()
{
    // Indices the tests rely on: #0 frame, #1 label, #2 field, #3 checked box, #4 and #5 a radio
    // group starting at #4 with #5 chosen, #6 a second "Lower", #7 default OK, #8 Cancel.
    std::vector<DialogItem> items = {
        Item(ItemBox, 0, 0, "Человек"),
        Item(ItemText, 2, 1, "Name"),
        Item(ItemEdit, 8, 1, ""),
        Item(ItemCheckBox, 2, 2, "Digits", 0, 1),
        Item(ItemRadioButton, 2, 3, "Upper", ItemGroupStart),
        Item(ItemRadioButton, 2, 4, "Lower", 0, 1),
        Item(ItemText, 2, 5, "Lower"),
        Item(ItemButton, 0, 6, "OK", ItemCenterGroup, 0, 1),
        Item(ItemButton, 0, 6, "Cancel", ItemCenterGroup),
    };
    // Only the frame and the field get right edges. The field's Y2 stays 0, which the showing
    // prints as "8,1-28,0".
    items[0].X2 = 30;
    items[0].Y2 = 7;
    items[2].X2 = 28;
    return items;
}

// Parses the script as file "s", so errors read "s:1: ...". It returns the first showing's
// answers, or none when nothing parsed.
std::vector<Answer> Answers(const std::string& script)
{
    std::vector<Showing> showings;
    std::string error;
    EXPECT_TRUE(ParseScript(ScriptLinesOf(script, "s"), &showings, &error)) << error;
    return showings.empty() ? std::vector<Answer>{} : showings[0].answers;
}

struct Applied {
    Answered answered;
    Lines lines;
    std::vector<DialogItem> items;
};

// Opens a model over Person's items and answers with empty module names. It then writes the model
// back so that tests can read Data and Selected.
Applied Apply(const std::string& script)
{
    Applied applied{{}, {}, Person()};
    DialogModel model = DialogOpen(applied.items.data(), static_cast<int>(applied.items.size()));
    applied.answered = AnswerDialog(model, Answers(script), {}, &applied.lines);
    DialogWriteBack(model, applied.items.data());
    return applied;
}

// Converts a code page 866 text back to UTF-8 through a 2048-byte buffer.
std::string Utf8(const char* cp866)
{
    char text[2048];
    Cp866ToUtf8(cp866, text, sizeof text);
    return text;
}

TEST(AnswerDialog, AppliesEachAnswerAsTheHostsKeysWould)
{
    const Applied applied = Apply("dialog; set Name \"Иван Петров\"; check Upper; uncheck Digits; press OK");
    // 7 is the index of OK.
    EXPECT_EQ(applied.answered.result, 7);
    EXPECT_EQ(applied.answered.error, "");
    EXPECT_EQ(Utf8(applied.items[2].Data), "Иван Петров");
    EXPECT_EQ(applied.items[3].Selected, 0);
    EXPECT_NE(applied.items[4].Selected, 0);
    EXPECT_EQ(applied.items[5].Selected, 0) << "choosing one radio button clears its group";
    EXPECT_EQ(applied.lines, (Lines{"answer set #2 \"Иван Петров\"", "answer check #4 \"Upper\"",
                                    "answer uncheck #3 \"Digits\"", "answer press #7 \"OK\""}));
}

TEST(AnswerDialog, SettlesOnTheStateAskedFor)
{
    /* A box already checked stays checked; cancel closes with -1. */
    const Applied applied = Apply("dialog; check Digits; set #2 first; set #2 second; press #8");
    // 8 is the Cancel button pressed by index, which gives 8, unlike the cancel answer, which
    // gives -1.
    EXPECT_EQ(applied.answered.result, 8);
    EXPECT_NE(applied.items[3].Selected, 0);
    // The second set replaces the first, because Type empties the field before typing.
    EXPECT_STREQ(applied.items[2].Data, "second");
    EXPECT_EQ(Apply("dialog; cancel").answered.result, -1);
}

TEST(AnswerDialog, AMistakeCancelsTheDialogAndSaysWhere)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // One character more than the field holds, so the last one fails.
    const std::string tooLong = "dialog; set #2 " + std::string(EditTextLimit + 1, 'x') + "; press OK";
    // Each error starts with the script name and line that AnswerDialog takes from answer.where.
    const Case cases[] = {
        {"dialog; check Nothing; press OK", "s:1: \"Nothing\" names no item of the dialog"},
        {"dialog; check Lower; press OK", "s:1: \"Lower\" names several items: #5 #6"},
        {"dialog; press #9", "s:1: #9: the dialog has items #0 to #8"},
        {"dialog; press #0", "s:1: #0 is a frame, which takes no focus"},
        {"dialog; set Digits x; press OK", "s:1: #3 is a check box, not an edit field"},
        {"dialog; uncheck Upper; press OK",
         "s:1: #4 is a radio button: it is cleared by choosing another of its group"},
        {"dialog; check OK; press OK", "s:1: #7 is a button, not a check box or radio button"},
        {"dialog; press Name", "s:1: #2 is an edit field: Enter there closes the dialog with #7"},
        {"dialog; set Name café; press OK",
         "s:1: \"é\" cannot be typed: code page 866 has no such character, or it is a control"},
        {tooLong.c_str(), "s:1: the field holds at most 511 characters"},
    };
    // Every mistaken script must end with result -1 and with a last line that starts "error: ".
    for (const Case& c : cases) {
        const Applied applied = Apply(c.script);
        EXPECT_EQ(applied.answered.result, -1) << c.script;
        EXPECT_EQ(applied.answered.error, c.error) << c.script;
        ASSERT_FALSE(applied.lines.empty());
        EXPECT_EQ(applied.lines.back().rfind("error: ", 0), 0u) << applied.lines.back();
    }
}

TEST(DialogShowing, ListsEveryItemWithItsPlaceStateAndText)
{
    const std::vector<DialogItem> items = Person();
    const ModuleNames module;
    // Item #2 is listed as "focus". Flags print only when nonzero, and the states checked, chosen
    // and default follow Selected and DefaultButton.
    EXPECT_EQ(DialogShowing(-1, -1, 31, 8, items.data(), static_cast<int>(items.size()), 2, module),
              (Lines{"dialog 31x8 \"Человек\"",
                     "  #0 box 0,0-30,7 \"Человек\"",
                     "  #1 text 2,1 \"Name\"",
                     "  #2 edit 8,1-28,0 focus \"\"",
                     "  #3 checkbox 2,2 checked \"Digits\"",
                     "  #4 radio 2,3 flags=0x400 \"Upper\"",
                     "  #5 radio 2,4 chosen \"Lower\"",
                     "  #6 text 2,5 \"Lower\"",
                     "  #7 button 0,6 flags=0x4000 default \"OK\"",
                     "  #8 button 0,6 flags=0x4000 \"Cancel\""}));
}

TEST(Quoted, ShowsCodePage866AsTheHostDoesAndTheModuleAsItsName)
{
    const ModuleNames module{"/x/test.so", "test.so"};
    EXPECT_EQ(Quoted("\x01\x7f\x8f\xe0\xa8\xa2\xa5\xe2", module), "\"☺⌂Привет\"");
    // Both the module's full path and its short name are shown as {module}.
    EXPECT_EQ(Quoted("/x/test.so and test.so", module), "\"{module} and {module}\"");
    EXPECT_EQ(Quoted("say \"hi\"", {}), "\"say \"hi\"\"") << "nothing in a text is escaped";
    // A newline is shown as a glyph rather than breaking the line.
    EXPECT_EQ(QuotedUtf8("a\nb"), "\"a◙b\"");
}

TEST(AnswerMessage, PressesAButtonByItsIndexOrText)
{
    const char* const lines[] = {"Save?", "The file changed.", "Yes", "No"};
    // As the expected showing below confirms, the first line becomes the title, the second a text
    // line and the last two the buttons.
    const MessageContent content = MessageContentOf(0, lines, 4, 2);
    struct Case {
        const char* script;
        int result;
        const char* line;
        const char* error;
    };
    // Buttons resolve by index or by text. Bad names give -1, a single error line and the error
    // prefixed with "s:1".
    const Case cases[] = {
        {"message press No", 1, "answer press #1 \"No\"", ""},
        {"message press #0", 0, "answer press #0 \"Yes\"", ""},
        {"message cancel", -1, "answer cancel", ""},
        {"message press #2", -1, "error: press #2: #2: the message has buttons #0 to #1",
         "s:1: #2: the message has buttons #0 to #1"},
        {"message press Maybe", -1, "error: press \"Maybe\": \"Maybe\" names no button of the message",
         "s:1: \"Maybe\" names no button of the message"},
    };
    for (const Case& c : cases) {
        std::vector<Showing> showings;
        std::string error;
        ASSERT_TRUE(ParseScript(ScriptLinesOf(c.script, "s"), &showings, &error));
        Lines shown;
        const Answered answered = AnswerMessage(content, showings[0].answers[0], {}, &shown);
        EXPECT_EQ(answered.result, c.result) << c.script;
        EXPECT_EQ(shown, Lines{c.line}) << c.script;
        EXPECT_EQ(answered.error, c.error) << c.script;
    }
    // The message's showing lists its flags, the button count, the title, each line and each
    // button.
    EXPECT_EQ(MessageShowing(0, 2, content, {}),
              (Lines{"message flags=0x0 buttons=2", "  title \"Save?\"", "  line \"The file changed.\"",
                     "  button \"Yes\"", "  button \"No\""}));
}

} // namespace
