/* key_tables_test.cpp: what the main screen, dialogs and messages do with the
 * keys that matter: control keys that are keys and not signals, editing keys
 * only while the command line holds text, Esc and a digit as a function key,
 * Alt+key otherwise ignored, the Ending key closing everything, only Esc
 * acting while a dialog or message is not shown; no key bound twice in one
 * table, and the dialog's key bar following the focus. */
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

constexpr MainKeyContext EmptyLine = {false, false};
constexpr MainKeyContext WithText = {true, false};
constexpr MainKeyContext AfterEscape = {false, true};

TEST(KeyTables, MainScreen)
{
    const struct {
        const char* what;
        Key key;
        MainKeyContext context;
        MainAction action;
    } cases[] = {
        {"Ctrl-C clears the command line", Char(0x03), WithText, MainAction::ClearLine},
        {"Ctrl-Y clears the command line", Char(0x19), WithText, MainAction::ClearLine},
        {"Ctrl-K deletes to the end", Char(0x0B), WithText, MainAction::LineDeleteToEnd},
        {"Ctrl-W deletes the word left", Char(0x17), WithText, MainAction::LineDeleteWordLeft},
        {"Ctrl-Backspace deletes the word left", Char(0x08), WithText, MainAction::LineDeleteWordLeft},
        {"Backspace deletes a character", Char(0x7F), WithText, MainAction::LineBackspace},
        {"Ctrl-R re-reads the panel", Char(0x12), EmptyLine, MainAction::Reread},
        {"Ctrl-R re-reads with text too", Char(0x12), WithText, MainAction::Reread},
        {"Ctrl-\\ is ignored", Char(0x1C), EmptyLine, MainAction::Ignore},
        {"Ctrl-Z is ignored (the terminal suspends before)", Char(0x1A), EmptyLine, MainAction::Ignore},
        {"a letter is typed", Char('x'), EmptyLine, MainAction::Type},
        {"a Cyrillic letter is typed", Char(0x436), WithText, MainAction::Type},
        {"Alt-x is not typed", Char('x', true), EmptyLine, MainAction::Ignore},
        {"Alt-Enter does not run the line", Char('\r', true), WithText, MainAction::Ignore},
        {"Alt-F10 does not quit", Function(KEY_F(10), true), EmptyLine, MainAction::Ignore},
        {"Escape", Char(EscapeCharacter), WithText, MainAction::Escape},
        {"Esc 1 is F1", Char('1', true), EmptyLine, MainAction::Help},
        {"Esc 0 is F10", Char('0', true), EmptyLine, MainAction::Quit},
        {"a digit after a lone Esc is a function key", Char('0'), AfterEscape, MainAction::Quit},
        {"Esc 5 is an F key nothing uses", Char('5', true), EmptyLine, MainAction::Ignore},
        {"a digit is typed otherwise", Char('0'), EmptyLine, MainAction::Type},
        {"Esc 0 with text quits nothing", Char('0', true), WithText, MainAction::Ignore},
        {"F10 quits", Function(KEY_F(10)), WithText, MainAction::Quit},
        {"the Ending key quits", EndingKey, WithText, MainAction::Quit},
        {"a curses key code past KEY_MAX is no Ending key", Function(01000), EmptyLine, MainAction::Ignore},
        {"Enter runs the line", Char('\r'), WithText, MainAction::Enter},
        {"Up moves in the panel", Function(KEY_UP), EmptyLine, MainAction::PanelUp},
        {"Up with text walks the history", Function(KEY_UP), WithText, MainAction::Older},
        {"Home moves in the panel", Function(KEY_HOME), EmptyLine, MainAction::PanelFirst},
        {"Home with text edits", Function(KEY_HOME), WithText, MainAction::LineHome},
        {"PgDn moves the panel with text too", Function(KEY_NPAGE), WithText, MainAction::PanelPageDown},
        {"Ctrl-E walks the history from an empty line", Char(0x05), EmptyLine, MainAction::Older},
        {"a resize only redraws", Function(KEY_RESIZE), EmptyLine, MainAction::Ignore},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainActionOf(c.key, c.context), c.action) << c.what;
}

TEST(KeyTables, NoTableBindsOneKeyTwice)
{
    for (const KeyTable& table : AllKeyTables()) {
        ASSERT_FALSE(table.keys.empty()) << table.name;
        for (size_t i = 0; i < table.keys.size(); ++i) {
            for (size_t j = i + 1; j < table.keys.size(); ++j) {
                const BoundKey& a = table.keys[i];
                const BoundKey& b = table.keys[j];
                EXPECT_FALSE(a.kind == b.kind && a.value == b.value && a.alt == b.alt)
                    << table.name << " binds key " << a.value << " at " << i << " and " << j;
            }
        }
    }
}

TEST(KeyTables, DialogKeyBarNamesTheKeysOfTheFocusedItem)
{
    const struct {
        int type;
        const wchar_t* bar;
    } cases[] = {
        {ItemEdit, L"Tab Bksp ^C Esc"},
        {ItemCheckBox, L"Tab Space Esc"},
        {ItemRadioButton, L"Tab Space Esc"},
        {ItemButton, L"Tab Enter Space Esc"},
        {ItemText, L"Tab Esc"},
    };
    for (const auto& c : cases) {
        std::wstring bar;
        for (const KeyHint& hint : DialogKeyHints(c.type))
            bar += (bar.empty() ? L"" : L" ") + hint.name;
        EXPECT_EQ(bar, c.bar) << c.type;
    }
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
        {"Ctrl-C copies", Char(0x03), true, DialogKey::Copy, false},
        {"Ctrl-Insert copies", Function(CtrlInsertKey), true, DialogKey::Copy, false},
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
        {Function(KEY_DOWN), MessageAction::ScrollDown, MessageAction::Ignore},
        {Char('x'), MessageAction::Ignore, MessageAction::Ignore},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageActionOf(c.key, true), c.shown) << c.key.value;
        EXPECT_EQ(MessageActionOf(c.key, false), c.unseen) << c.key.value;
    }
}

} // namespace
