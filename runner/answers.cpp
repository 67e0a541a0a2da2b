/* answers.cpp: naming an item, and each answer as the host's keys. */
#include "answers.h"

#include "code_page.h"
#include "utf8.h"

#include <string.h>
#include <wchar.h>

namespace {

// Strips only spaces, not tabs, from both ends, and an empty or all-space text gives "". For
// example, "  OK " has first = 2 and last = 3, so substr(2, 2) gives "OK".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/* A code page 866 text as UTF-8, to compare with a script's names. */
std::string Utf8Of(const std::string& text)
{
    // The buffer allows three UTF-8 bytes for each code page 866 byte, plus a terminator. The
    // resize then cuts the string at the first NUL that Cp866ToUtf8 left.
    std::string converted(text.size() * 3 + 1, '\0');
    Cp866ToUtf8(text.c_str(), converted.data(), converted.size());
    converted.resize(strlen(converted.c_str()));
    return converted;
}

// Gives the phrase, with its article, that error messages put after "is", as in "#3 is a check
// box".
std::string TypeWord(int type)
{
    switch (type) {
    case ItemText:
        return "a text label";
    case ItemBox:
        return "a frame";
    case ItemEdit:
        return "an edit field";
    case ItemButton:
        return "a button";
    case ItemCheckBox:
        return "a check box";
    case ItemRadioButton:
        return "a radio button";
    default:
        return "an item of type " + std::to_string(type);
    }
}

/* The index that name stands for among texts (by #N, or by a text equal to
 * it but for spaces at either end); -1 with *error when it names none or
 * several. textOf gives an entry's text, or nothing for an entry that the
 * text cannot name. */
template <typename TextOf>
int Resolve(const ItemName& name, int count, const char* owner, const char* noun, TextOf textOf,
            std::string* error)
{
    // A #N name is only checked against the count and never compared by text. On the test's nine
    // items, #9 gives "#9: the dialog has items #0 to #8".
    if (name.index >= 0) {
        if (name.index < count)
            return name.index;
        *error = "#" + std::to_string(name.index) + ": the " + owner + " has " +
                 (count == 0 ? std::string("no ") + noun : std::string(noun) + "s #0 to #" + std::to_string(count - 1));
        return -1;
    }
    // found holds the index that textOf returns, not i, so a label can stand for the field after
    // it.
    std::vector<int> found;
    for (int i = 0; i < count; ++i) {
        std::string text;
        const int at = textOf(i, &text);
        // The entry's text is turned from code page 866 into UTF-8 before the comparison. The
        // comparison is exact and case-sensitive once spaces at either end are dropped.
        if (at >= 0 && Trimmed(Utf8Of(text)) == Trimmed(name.text))
            found.push_back(at);
    }
    // Only a single match resolves. In the test dialog, "Lower" matches radio #5 and label #6, so
    // the error reads "names several items: #5 #6".
    if (found.size() == 1)
        return found[0];
    *error = "\"" + name.text + "\" names " +
             (found.empty() ? std::string("no ") + noun + " of the " + owner : std::string("several ") + noun + "s:");
    for (int i : found)
        *error += " #" + std::to_string(i);
    return -1;
}

/* What an item's text names: the item itself, or for a label just before an
 * edit field that field. An edit field's own text is what the user typed,
 * not a name. */
int NamedBy(const DialogModel& model, int i, std::string* text)
{
    const DialogItem* items = model.items;
    if (items[i].Type == ItemEdit)
        return -1;
    *text = model.states[static_cast<size_t>(i)].text;
    // A label followed by an edit field names that field, so "Name" at #1 resolves to #2. A label
    // anywhere else names itself.
    if (items[i].Type == ItemText && i + 1 < model.count && items[i + 1].Type == ItemEdit)
        return i + 1;
    return i;
}

/* Moves the focus to item i with Tab, as a user would. */
bool Focus(DialogModel& model, int i, std::string* error)
{
    // Items that cannot take focus are refused before any Tab is sent.
    if (!IsFocusable(model.items[i])) {
        *error = "#" + std::to_string(i) + " is " + TypeWord(model.items[i].Type) + ", which takes no focus";
        return false;
    }
    // Sends at most count Next actions, so the loop ends even if focus never reaches i. The return
    // value tells whether it did.
    for (int n = 0; n < model.count && model.focus != i; ++n)
        DialogHandle(model, {DialogAction::Next, 0});
    return model.focus == i;
}

// True unless DialogHandle refuses the action.
bool Key(DialogModel& model, DialogAction action, wchar_t character = 0)
{
    return DialogHandle(model, {action, character}) != DialogOutcome::Refused;
}

bool Type(DialogModel& model, int i, const std::string& text, std::string* error)
{
    if (model.items[i].Type != ItemEdit) {
        *error = "#" + std::to_string(i) + " is " + TypeWord(model.items[i].Type) + ", not an edit field";
        return false;
    }
    if (!Focus(model, i, error))
        return false;
    // Empties the field with End and then Backspace until its state text is empty. The old text is
    // removed through the dialog logic, as a user would remove it.
    Key(model, DialogAction::End);
    while (!model.states[static_cast<size_t>(i)].text.empty())
        Key(model, DialogAction::Backspace);
    // The UTF-8 answer is decoded to code points, and each code point is sent as one Character
    // key.
    std::u32string characters;
    DecodeUtf8(text, &characters);
    for (char32_t c : characters) {
        // A code point above WCHAR_MAX cannot be a wchar_t, so it is never sent and is reported as
        // untypable.
        const bool fits = c <= static_cast<char32_t>(WCHAR_MAX);
        if (fits && Key(model, DialogAction::Character, static_cast<wchar_t>(c)))
            continue;
        std::string shown;
        AppendUtf8(shown, c);
        // When a key fails, a field already at EditTextLimit is reported as full, and otherwise
        // the character itself is blamed. With EditTextLimit + 1 x's, the last x is refused once
        // 511 are in the field.
        if (static_cast<int>(model.states[static_cast<size_t>(i)].text.size()) >= EditTextLimit)
            *error = "the field holds at most " + std::to_string(EditTextLimit) + " characters";
        else
            *error = "\"" + shown + "\" cannot be typed: code page 866 has no such character, or it is a control";
        return false;
    }
    return true;
}

bool Toggle(DialogModel& model, int i, bool on, std::string* error)
{
    const int type = model.items[i].Type;
    // Passes any check box, and a radio button only when it is being turned on. The message then
    // names what the verb accepts: unchecking a radio button, or checking something that is not a
    // box or radio button.
    if (type != ItemCheckBox && (type != ItemRadioButton || !on)) {
        *error = "#" + std::to_string(i) + " is " + TypeWord(type) +
                 (type == ItemRadioButton ? ": it is cleared by choosing another of its group"
                                          : on ? ", not a check box or radio button" : ", not a check box");
        return false;
    }
    // When the item is already in the asked state, no Choose is sent, since Choose would flip a
    // check box back. This is why "check Digits" on a checked box leaves it checked.
    if (model.states[static_cast<size_t>(i)].selected == on)
        return true;
    return Focus(model, i, error) && Key(model, DialogAction::Choose);
}

bool Press(DialogModel& model, int i, std::string* error)
{
    // Works on a copy, so a press that fails leaves model as it was. Only a successful close is
    // copied back.
    DialogModel pressed = model;
    if (!Focus(pressed, i, error))
        return false;
    // Enter must close the dialog and give i as the result. In the test, Enter on the edit field
    // closes with the default button #7, and that is reported as a mistake.
    if (DialogHandle(pressed, {DialogAction::Enter, 0}) != DialogOutcome::Closed || pressed.result != i) {
        *error = "#" + std::to_string(i) + " is " + TypeWord(model.items[i].Type) +
                 ": Enter there closes the dialog with #" + std::to_string(pressed.result);
        return false;
    }
    model = pressed;
    return true;
}

// Cancel breaks out to the final return, so every kind gets a word.
const char* Verb(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Set:
        return "set";
    case AnswerKind::Check:
        return "check";
    case AnswerKind::Uncheck:
        return "uncheck";
    case AnswerKind::Press:
        return "press";
    case AnswerKind::Close:
        return "close";
    case AnswerKind::Cancel:
        break;
    }
    return "cancel";
}

} // namespace

Answered AnswerDialog(DialogModel& model, const std::vector<Answer>& answers, const ModuleNames& module,
                      std::vector<std::string>* lines)
{
    for (const Answer& answer : answers) {
        std::string error;
        bool applied = true;
        int i = -1;
        // Cancel names no item, so i stays -1 and its line carries no label.
        if (answer.kind == AnswerKind::Cancel) {
            DialogHandle(model, {DialogAction::Cancel, 0});
        } else {
            const auto namedBy = [&](int k, std::string* text) { return NamedBy(model, k, text); };
            i = Resolve(answer.item, model.count, "dialog", "item", namedBy, &error);
            applied = i >= 0;
            // Press and Close both fall through to Press, so Close also needs a named item that
            // Enter closes the dialog with.
            if (applied && answer.kind == AnswerKind::Set)
                applied = Type(model, i, answer.text, &error);
            else if (applied && (answer.kind == AnswerKind::Check || answer.kind == AnswerKind::Uncheck))
                applied = Toggle(model, i, answer.kind == AnswerKind::Check, &error);
            else if (applied)
                applied = Press(model, i, &error);
        }
        // On a mistake the dialog is cancelled so that it still ends closed. The error is returned
        // with result -1 and prefixed by answer.where, such as "s:1".
        if (!applied) {
            lines->push_back(std::string("error: ") + Verb(answer.kind) + " " + ItemNameText(answer.item) + ": " +
                             error);
            DialogHandle(model, {DialogAction::Cancel, 0});
            return {-1, answer.where + ": " + error};
        }
        std::string line = std::string("answer ") + Verb(answer.kind);
        // The Set line quotes the field's text as read back from the model after typing, not the
        // script's text.
        if (answer.kind == AnswerKind::Set)
            line += " #" + std::to_string(i) + " " + Quoted(model.states[static_cast<size_t>(i)].text, module);
        else if (i >= 0)
            line += " " + ItemLabel(model.items, i, module);
        lines->push_back(line);
        // Press and Cancel close the dialog, so any answers after them are not applied.
        if (answer.kind == AnswerKind::Press || answer.kind == AnswerKind::Cancel)
            break;
    }
    // When no answer closed the dialog, the result is whatever model.result holds.
    return {model.result, ""};
}

Answered AnswerMessage(const MessageContent& content, const Answer& answer, const ModuleNames& module,
                       std::vector<std::string>* lines)
{
    // A message is answered without any dialog logic; cancel simply gives -1.
    if (answer.kind == AnswerKind::Cancel) {
        lines->push_back("answer cancel");
        return {-1, ""};
    }
    /* As Enter at the host: the first button, or 0 where there is none. */
    if (answer.kind == AnswerKind::Close) {
        lines->push_back("answer close");
        return {0, ""};
    }
    std::string error;
    const int count = static_cast<int>(content.buttons.size());
    // Each button is named by its own text, and its index is returned as is.
    const int i = Resolve(answer.item, count, "message", "button", [&](int k, std::string* text) {
        *text = content.buttons[static_cast<size_t>(k)];
        return k;
    }, &error);
    // A mistake here appends one error line and returns -1, with nothing left to cancel.
    if (i < 0) {
        lines->push_back("error: press " + ItemNameText(answer.item) + ": " + error);
        return {-1, answer.where + ": " + error};
    }
    const std::string& button = content.buttons[static_cast<size_t>(i)];
    lines->push_back("answer press #" + std::to_string(i) + " " + Quoted(button, module));
    return {i, ""};
}
