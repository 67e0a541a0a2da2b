/* key_tables_test.cpp: what the main screen, dialogs and messages do with the
 * keys that matter: control keys that are keys and not signals, Alt+key
 * ignored, the Ending key closing everything, and only Esc acting while a
 * dialog or message is not shown. */
#include "host/key_tables.h"

#include <gtest/gtest.h>

#include <curses.h>

namespace {

Key Char(wint_t c, bool alt = false)
{
    return {KeyKind::Character, c, alt};
}

Key Function(wint_t code, bool alt = false)
{
    return {KeyKind::Function, code, alt};
}

TEST(KeyTables, MainScreen)
{
    const struct {
        const char* what;
        Key key;
        MainAction action;
    } cases[] = {
        {"Ctrl-C clears the command line", Char(0x03), MainAction::ClearLine},
        {"Ctrl-\\ is ignored", Char(0x1C), MainAction::Ignore},
        {"Ctrl-Z is ignored (the terminal suspends before)", Char(0x1A), MainAction::Ignore},
        {"a letter is typed", Char('x'), MainAction::Type},
        {"a Cyrillic letter is typed", Char(0x436), MainAction::Type},
        {"Alt-x is not typed", Char('x', true), MainAction::Ignore},
        {"Alt-Enter does not run the line", Char('\r', true), MainAction::Ignore},
        {"Alt-F10 does not quit", Function(KEY_F(10), true), MainAction::Ignore},
        {"Escape is ignored", Char(EscapeCharacter), MainAction::Ignore},
        {"F10 quits", Function(KEY_F(10)), MainAction::Quit},
        {"the Ending key quits", EndingKey, MainAction::Quit},
        {"a curses key code past KEY_MAX is no Ending key", Function(01000), MainAction::Ignore},
        {"Enter runs the line", Char('\r'), MainAction::Enter},
        {"Delete as a character edits", Char(0x7F), MainAction::Backspace},
        {"a resize only redraws", Function(KEY_RESIZE), MainAction::Ignore},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainActionOf(c.key), c.action) << c.what;
}

TEST(KeyTables, DialogShownAndNotShown)
{
    const struct {
        const char* what;
        Key key;
        bool acts;      /* the dialog takes it while shown */
        DialogKey meaning;
        bool actsUnseen; /* ... and while it does not fit the terminal */
    } cases[] = {
        {"Escape cancels", Char(EscapeCharacter), true, DialogKey::Cancel, true},
        {"the Ending key cancels", EndingKey, true, DialogKey::Cancel, true},
        {"Alt-x neither cancels nor types", Char('x', true), false, DialogKey::Cancel, false},
        {"Alt-Escape does not cancel", Char(EscapeCharacter, true), false, DialogKey::Cancel, false},
        {"Ctrl-C is ignored", Char(0x03), false, DialogKey::Cancel, false},
        {"Enter presses", Char('\r'), true, DialogKey::Enter, false},
        {"Tab moves", Char('\t'), true, DialogKey::Next, false},
        {"a digit is typed", Char('7'), true, DialogKey::Character, false},
        {"a space checks", Char(' '), true, DialogKey::Character, false},
        {"Backspace deletes", Function(KEY_BACKSPACE), true, DialogKey::Backspace, false},
        {"a resize only redraws", Function(KEY_RESIZE), false, DialogKey::Cancel, false},
    };
    for (const auto& c : cases) {
        DialogInput input{DialogKey::Next, 0};
        ASSERT_EQ(DialogInputOf(c.key, true, &input), c.acts) << c.what;
        if (c.acts) {
            EXPECT_EQ(input.key, c.meaning) << c.what;
        }
        if (c.acts && c.meaning == DialogKey::Character) {
            EXPECT_EQ(static_cast<wint_t>(input.character), c.key.value) << c.what;
        }
        EXPECT_EQ(DialogInputOf(c.key, false, &input), c.actsUnseen) << c.what << ", not shown";
    }
}

TEST(KeyTables, Message)
{
    const struct {
        Key key;
        MessageAction shown;
        MessageAction unseen;
    } cases[] = {
        {Char('\r'), MessageAction::Close, MessageAction::Ignore},
        {Char(' '), MessageAction::Close, MessageAction::Ignore},
        {Char(EscapeCharacter), MessageAction::Cancel, MessageAction::Cancel},
        {EndingKey, MessageAction::Cancel, MessageAction::Cancel},
        {Char(' ', true), MessageAction::Ignore, MessageAction::Ignore},
        {Char('x'), MessageAction::Ignore, MessageAction::Ignore},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageActionOf(c.key, true), c.shown) << c.key.value;
        EXPECT_EQ(MessageActionOf(c.key, false), c.unseen) << c.key.value;
    }
}

} // namespace
