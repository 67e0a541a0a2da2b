/* key_tables.cpp: the key tables of the main screen, its command line,
 * dialogs and messages, each read by one lookup, and the key bars' hints. */
#include "key_tables.h"

#include <curses.h>

namespace {

template <typename Action>
struct Binding {
    KeyKind kind;
    wint_t value;
    Action action;
    bool alt = false; /* bound with Alt; a key with Alt matches only such a binding */
};

/* The action bound to key in table, or fallback. */
template <typename Action, size_t Count>
Action Find(const Binding<Action> (&table)[Count], Key key, Action fallback)
{
    for (const Binding<Action>& b : table) {
        if (b.kind == key.kind && b.value == key.value && b.alt == key.alt)
            return b.action;
    }
    return fallback;
}

template <typename Action, size_t Count>
KeyTable Listed(const char* name, const Binding<Action> (&table)[Count])
{
    KeyTable listed{name, {}};
    for (const Binding<Action>& b : table)
        listed.keys.push_back({b.kind, b.value, b.alt});
    return listed;
}

bool IsPrintable(Key key)
{
    return key.kind == KeyKind::Character && !key.alt && key.value >= 0x20 && key.value != 0x7F;
}

constexpr KeyKind C = KeyKind::Character;
constexpr KeyKind F = KeyKind::Function;

constexpr wint_t Ctrl(char letter)
{
    return static_cast<wint_t>(letter - 'A' + 1);
}

/* ---- The tables ----------------------------------------------------------- */

/* The main screen, whatever the command line holds. */
constexpr Binding<MainAction> ScreenKeys[] = {
    {F, KEY_F(10), MainAction::Quit},          {KeyKind::Ending, 0, MainAction::Quit},
    {F, KEY_F(1), MainAction::Help},           {C, L'\r', MainAction::Enter},
    {C, L'\n', MainAction::Enter},             {F, KEY_ENTER, MainAction::Enter},
    {C, Ctrl('R'), MainAction::Reread},        {C, EscapeCharacter, MainAction::Escape},
    {F, KEY_UP, MainAction::PanelUp},          {F, KEY_DOWN, MainAction::PanelDown},
    {F, KEY_PPAGE, MainAction::PanelPageUp},   {F, KEY_NPAGE, MainAction::PanelPageDown},
    {F, KEY_HOME, MainAction::PanelFirst},     {F, KEY_END, MainAction::PanelLast},
    {C, Ctrl('E'), MainAction::Older},         {C, Ctrl('X'), MainAction::Newer},
    {C, Ctrl('C'), MainAction::ClearLine},     {C, Ctrl('Y'), MainAction::ClearLine},
};

/* The command line while it holds text; these come before the screen's. */
constexpr Binding<MainAction> LineKeys[] = {
    {F, KEY_UP, MainAction::Older},
    {F, KEY_DOWN, MainAction::Newer},
    {F, KEY_HOME, MainAction::LineHome},
    {F, KEY_END, MainAction::LineEnd},
    {F, KEY_LEFT, MainAction::LineLeft},
    {F, KEY_RIGHT, MainAction::LineRight},
    {F, KEY_BACKSPACE, MainAction::LineBackspace},
    {C, 0x7F, MainAction::LineBackspace},
    {F, KEY_DC, MainAction::LineDelete},
    {C, Ctrl('K'), MainAction::LineDeleteToEnd},
    {C, Ctrl('W'), MainAction::LineDeleteWordLeft},
    /* Ctrl-Backspace: terminals whose Backspace sends DEL send Ctrl-H for it. */
    {C, Ctrl('H'), MainAction::LineDeleteWordLeft},
};

constexpr Binding<DialogKey> DialogKeys[] = {
    {C, L'\t', DialogKey::Next},          {F, KEY_DOWN, DialogKey::Next},
    {F, KEY_BTAB, DialogKey::Previous},   {F, KEY_UP, DialogKey::Previous},
    {F, KEY_LEFT, DialogKey::Left},       {F, KEY_RIGHT, DialogKey::Right},
    {F, KEY_HOME, DialogKey::Home},       {F, KEY_END, DialogKey::End},
    {F, KEY_BACKSPACE, DialogKey::Backspace}, {C, 0x7F, DialogKey::Backspace},
    {C, Ctrl('H'), DialogKey::Backspace}, {F, KEY_DC, DialogKey::Delete},
    {C, L'\r', DialogKey::Enter},         {C, L'\n', DialogKey::Enter},
    {F, KEY_ENTER, DialogKey::Enter},     {C, EscapeCharacter, DialogKey::Cancel},
    {KeyKind::Ending, 0, DialogKey::Cancel}, {C, Ctrl('C'), DialogKey::Copy},
    {F, CtrlInsertKey, DialogKey::Copy},
};

constexpr Binding<MessageAction> MessageKeys[] = {
    {C, L'\r', MessageAction::Close},        {C, L'\n', MessageAction::Close},
    {F, KEY_ENTER, MessageAction::Close},    {C, L' ', MessageAction::Close},
    {C, EscapeCharacter, MessageAction::Cancel}, {KeyKind::Ending, 0, MessageAction::Cancel},
    {F, KEY_UP, MessageAction::ScrollUp},    {F, KEY_DOWN, MessageAction::ScrollDown},
};

/* A digit after Esc, or with Alt, as the function key it stands for. */
Key FunctionKeyOfDigit(Key key)
{
    const wint_t digit = key.value - L'0';
    return {KeyKind::Function, static_cast<wint_t>(KEY_F(digit == 0 ? 10 : digit)), false};
}

} // namespace

MainAction MainActionOf(Key key, MainKeyContext context)
{
    const bool digit = key.kind == KeyKind::Character && key.value >= L'0' && key.value <= L'9';
    if (digit && !context.lineHasText && (key.alt || context.afterEscape))
        key = FunctionKeyOfDigit(key);
    MainAction action = MainAction::Ignore;
    if (context.lineHasText)
        action = Find(LineKeys, key, MainAction::Ignore);
    if (action == MainAction::Ignore)
        action = Find(ScreenKeys, key, MainAction::Ignore);
    if (action == MainAction::Ignore && IsPrintable(key))
        return MainAction::Type;
    return action;
}

bool DialogInputOf(Key key, bool shown, DialogInput* input)
{
    /* No key is bound to Character, so it stands for "not in the table". */
    constexpr DialogKey Unbound = DialogKey::Character;
    const DialogKey bound = Find(DialogKeys, key, Unbound);
    if (bound != Unbound)
        *input = {bound, 0};
    else if (IsPrintable(key))
        *input = {DialogKey::Character, static_cast<wchar_t>(key.value)};
    else
        return false;
    return shown || input->key == DialogKey::Cancel;
}

MessageAction MessageActionOf(Key key, bool shown)
{
    const MessageAction action = Find(MessageKeys, key, MessageAction::Ignore);
    return shown || action == MessageAction::Cancel ? action : MessageAction::Ignore;
}

/* ---- Key bars ------------------------------------------------------------- */

std::vector<KeyHint> MainKeyHints(bool functionKeys)
{
    if (!functionKeys)
        return {{L"Esc 1", L"Help"}, {L"Esc 0", L"Quit"}, {L"Enter", L"Run/Open"}, {L"^R", L"Reread"},
                {L"↑↓", L"Move"}};
    return {{L"F1", L"Help"}, {L"F10", L"Quit"}, {L"Enter", L"Run/Open"}, {L"^R", L"Reread"},
            {L"↑↓ PgUp PgDn", L"Move"}};
}

std::vector<KeyHint> DialogKeyHints(int itemType)
{
    std::vector<KeyHint> hints = {{L"Tab", L"Next"}};
    switch (itemType) {
    case ItemEdit:
        hints.insert(hints.end(), {{L"Bksp", L"Delete"}, {L"^C", L"Copy"}});
        break;
    case ItemCheckBox:
        hints.push_back({L"Space", L"Check"});
        break;
    case ItemRadioButton:
        hints.push_back({L"Space", L"Choose"});
        break;
    case ItemButton:
        hints.insert(hints.end(), {{L"Enter", L"Press"}, {L"Space", L"Press"}});
        break;
    default:
        break;
    }
    hints.push_back({L"Esc", L"Cancel"});
    return hints;
}

std::vector<KeyHint> MessageKeyHints(bool scrolls)
{
    std::vector<KeyHint> hints = {{L"Enter", L"OK"}, {L"Esc", L"Close"}};
    if (scrolls)
        hints.push_back({L"↑↓", L"Scroll"});
    return hints;
}

std::vector<KeyTable> AllKeyTables()
{
    return {Listed("screen", ScreenKeys), Listed("command line", LineKeys), Listed("dialog", DialogKeys),
            Listed("message", MessageKeys)};
}
