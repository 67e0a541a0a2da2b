/* key_tables_test.cpp: what the main screen, dialogs and messages do with the
 * keys that matter: control keys that are keys and not signals, Up, Down,
 * Home and End for the command line only while it holds text, Esc and a
 * digit as a function key,
 * Alt+key otherwise ignored, the Ending key closing everything, only Esc
 * acting while a dialog or message is not shown; no key bound twice in one
 * table, and the dialog's key bar following the focus. */
#include "host/key_tables.h"

#include <gtest/gtest.h>

namespace {

// Builds a Key from a character's code, adding the Alt bit when alt is set: Char('x', true) is 'x'
// (0x78) with KeyAlt (0x1000000) set, which is what a KeyStream gives for Esc followed at once by
// x.
Key Char(wchar_t c, bool alt = false)
{
    const Key key = static_cast<Key>(c);
    return alt ? WithAlt(key) : key;
}

// The three states the main screen's lookup can be in: an empty line after an ordinary key, a line
// holding text, and an empty line whose previous key was a lone Esc, under which a bare digit
// counts as a function key.
constexpr MainKeyContext EmptyLine = {false, false};
constexpr MainKeyContext WithText = {true, false};
constexpr MainKeyContext AfterEscape = {false, true};

// Each case gives a key, its context and the expected action. The variant's equality compares
// which alternative is held as well as its value, so a std::monostate case passes only when the
// lookup gives nothing, and a TypedCharacter must carry the same character.
TEST(KeyTables, MainScreen)
{
    const struct {
        const char* what;
        Key key;
        MainKeyContext context;
        MainAction action;
    } cases[] = {
        {"Ctrl-C clears the command line", Ctrl('C'), WithText, LineAction::Clear},
        {"Ctrl-Y clears the command line", Ctrl('Y'), WithText, LineAction::Clear},
        {"Ctrl-K deletes to the end", Ctrl('K'), WithText, LineAction::DeleteToEnd},
        {"Ctrl-W deletes the word left", Ctrl('W'), WithText, LineAction::DeleteWordLeft},
        {"Ctrl-Backspace deletes the word left", Ctrl('H'), WithText, LineAction::DeleteWordLeft},
        {"Backspace deletes a character", KeyDel, WithText, LineAction::Backspace},
        {"Ctrl-R re-reads the panel", Ctrl('R'), EmptyLine, ScreenAction::Reread},
        {"Ctrl-R re-reads with text too", Ctrl('R'), WithText, ScreenAction::Reread},
        {"Ctrl-\\ is ignored", Char(0x1C), EmptyLine, std::monostate{}},
        {"Ctrl-Z is ignored (the terminal suspends before)", Ctrl('Z'), EmptyLine, std::monostate{}},
        {"a letter is typed", Char('x'), EmptyLine, TypedCharacter{'x'}},
        {"a Cyrillic letter is typed", Char(0x436), WithText, TypedCharacter{0x436}},
        {"Alt-x is not typed", Char('x', true), EmptyLine, std::monostate{}},
        {"Alt-Enter does not run the line", Char('\r', true), WithText, std::monostate{}},
        {"Alt-F10 does not quit", WithAlt(KeyF10), EmptyLine, std::monostate{}},
        {"Escape", KeyEscape, WithText, ScreenAction::Escape},
        {"Esc 1 is F1", Char('1', true), EmptyLine, ScreenAction::Help},
        {"Esc 0 is F10", Char('0', true), EmptyLine, ScreenAction::Quit},
        {"a digit after a lone Esc is a function key", Char('0'), AfterEscape, ScreenAction::Quit},
        {"Esc 5 is an F key nothing uses", Char('5', true), EmptyLine, std::monostate{}},
        {"a digit is typed otherwise", Char('0'), EmptyLine, TypedCharacter{'0'}},
        {"Esc 0 with text quits nothing", Char('0', true), WithText, std::monostate{}},
        {"F10 quits", KeyF10, WithText, ScreenAction::Quit},
        {"the Ending key quits", KeyEnding, WithText, ScreenAction::Quit},
        {"a key the host has no use for is ignored", KeyOther, EmptyLine, std::monostate{}},
        {"Enter runs the line", KeyReturn, WithText, ScreenAction::Run},
        {"Up moves in the panel", KeyUp, EmptyLine, PanelStep::Up},
        {"Up with text walks the history", KeyUp, WithText, LineAction::Older},
        {"Home moves in the panel", KeyHome, EmptyLine, PanelStep::First},
        {"Home with text edits", KeyHome, WithText, LineAction::Home},
        {"PgDn moves the panel with text too", KeyPageDown, WithText, PanelStep::PageDown},
        {"Ctrl-E walks the history from an empty line", Ctrl('E'), EmptyLine, LineAction::Older},
        {"a resize only redraws", KeyResize, EmptyLine, std::monostate{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainActionOf(c.key, c.context), c.action) << c.what;
}

// Compares every pair of keys within each table, so a key bound twice in one table fails with the
// table's name and both positions; keys that different tables share are not compared.
TEST(KeyTables, NoTableBindsOneKeyTwice)
{
    for (const KeyTable& table : AllKeyTables()) {
        // ASSERT ends the test at the first empty table, since a table with no keys would pass the
        // pair check with nothing compared.
        ASSERT_FALSE(table.keys.empty()) << table.name;
        for (size_t i = 0; i < table.keys.size(); ++i) {
            for (size_t j = i + 1; j < table.keys.size(); ++j) {
                EXPECT_NE(table.keys[i], table.keys[j])
                    << table.name << " binds key " << table.keys[i] << " at " << i << " and " << j;
            }
        }
    }
}

// Joins the hint names with single spaces and compares the result to the expected bar. The focused
// item's type decides the keys in the middle, while Tab comes first and Esc last in every case;
// ItemText has no keys of its own, so only those two remain.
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

// Asks about each key twice, once with the dialog shown and once not; the expected meaning is
// compared only for keys that act while the dialog is shown.
TEST(KeyTables, DialogShownAndNotShown)
{
    const struct {
        const char* what;
        Key key;
        bool acts;      /* the dialog takes it while shown */
        DialogAction meaning;
        bool actsUnseen; /* ... and while it does not fit the terminal */
    } cases[] = {
        {"Escape cancels", KeyEscape, true, DialogAction::Cancel, true},
        {"the Ending key cancels", KeyEnding, true, DialogAction::Cancel, true},
        {"Alt-x neither cancels nor types", Char('x', true), false, DialogAction::Cancel, false},
        {"Alt-Escape does not cancel", WithAlt(KeyEscape), false, DialogAction::Cancel, false},
        {"Ctrl-C copies", Ctrl('C'), true, DialogAction::Copy, false},
        {"Ctrl-Insert copies", KeyCtrlInsert, true, DialogAction::Copy, false},
        {"Enter presses", KeyReturn, true, DialogAction::Enter, false},
        {"Tab moves", KeyTab, true, DialogAction::Next, false},
        {"a digit is typed", Char('7'), true, DialogAction::Character, false},
        {"a space checks", KeySpace, true, DialogAction::Character, false},
        {"Backspace deletes", KeyBackspace, true, DialogAction::Backspace, false},
        {"a resize only redraws", KeyResize, false, DialogAction::Cancel, false},
    };
    for (const auto& c : cases) {
        // A fresh input for each case, so a meaning written by an earlier case cannot satisfy this
        // case's check.
        DialogInput input{DialogAction::Next, 0};
        // ASSERT rather than EXPECT: the checks after it read input, and they are only meaningful
        // if this answer was right.
        ASSERT_EQ(DialogInputOf(c.key, true, &input), c.acts) << c.what;
        if (c.acts) {
            EXPECT_EQ(input.action, c.meaning) << c.what;
        }
        if (c.acts && c.meaning == DialogAction::Character) {
            // A typed character must come back as the key itself: Char('7') gives 0x37, and
            // KeySpace gives 0x20.
            EXPECT_EQ(static_cast<Key>(input.character), c.key) << c.what;
        }
        // Reuses the input from the shown call. Only Escape and the Ending key are expected to act
        // here; Ctrl-C and Enter are among the keys that do not.
        EXPECT_EQ(DialogInputOf(c.key, false, &input), c.actsUnseen) << c.what << ", not shown";
    }
}

// Every key is checked both shown and not shown. While the message is not shown, only Escape and
// the Ending key give anything but Ignore; with Alt, neither Right nor Space acts even while it is
// shown.
TEST(KeyTables, Message)
{
    const struct {
        Key key;
        MessageAction shown;
        MessageAction unseen;
    } cases[] = {
        {KeyReturn, MessageAction::Choose, MessageAction::Ignore},
        {KeySpace, MessageAction::Choose, MessageAction::Ignore},
        {KeyRight, MessageAction::NextButton, MessageAction::Ignore},
        {KeyTab, MessageAction::NextButton, MessageAction::Ignore},
        {KeyLeft, MessageAction::PreviousButton, MessageAction::Ignore},
        {KeyBackTab, MessageAction::PreviousButton, MessageAction::Ignore},
        {WithAlt(KeyRight), MessageAction::Ignore, MessageAction::Ignore},
        {KeyEscape, MessageAction::Cancel, MessageAction::Cancel},
        {KeyEnding, MessageAction::Cancel, MessageAction::Cancel},
        {Char(' ', true), MessageAction::Ignore, MessageAction::Ignore},
        {KeyDown, MessageAction::ScrollDown, MessageAction::Ignore},
        {Char('x'), MessageAction::Ignore, MessageAction::Ignore},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageActionOf(c.key, true), c.shown) << c.key;
        EXPECT_EQ(MessageActionOf(c.key, false), c.unseen) << c.key;
    }
}

} // namespace
