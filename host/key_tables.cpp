/* key_tables.cpp: the key tables of the main screen, dialogs and messages,
 * each read by one lookup. */
#include "key_tables.h"

#include <curses.h>

namespace {

template <typename Action>
struct Binding {
    KeyKind kind;
    wint_t value;
    Action action;
};

/* The action bound to key in table, or fallback. Keys with Alt are bound
 * nowhere: Alt+key is ignored unless a table is given such a binding. */
template <typename Action, size_t Count>
Action Find(const Binding<Action> (&table)[Count], Key key, Action fallback)
{
    if (key.alt)
        return fallback;
    for (const Binding<Action>& b : table) {
        if (b.kind == key.kind && b.value == key.value)
            return b.action;
    }
    return fallback;
}

bool IsPrintable(Key key)
{
    return key.kind == KeyKind::Character && !key.alt && key.value >= 0x20 && key.value != 0x7F;
}

constexpr KeyKind C = KeyKind::Character;
constexpr KeyKind F = KeyKind::Function;

constexpr Binding<MainAction> MainKeys[] = {
    {F, KEY_F(10), MainAction::Quit},        {KeyKind::Ending, 0, MainAction::Quit},
    {F, KEY_F(1), MainAction::Help},         {C, L'\r', MainAction::Enter},
    {C, L'\n', MainAction::Enter},           {F, KEY_ENTER, MainAction::Enter},
    {F, KEY_UP, MainAction::Up},             {F, KEY_DOWN, MainAction::Down},
    {F, KEY_PPAGE, MainAction::PageUp},      {F, KEY_NPAGE, MainAction::PageDown},
    {F, KEY_HOME, MainAction::Home},         {F, KEY_END, MainAction::End},
    {F, KEY_LEFT, MainAction::Left},         {F, KEY_RIGHT, MainAction::Right},
    {F, KEY_BACKSPACE, MainAction::Backspace}, {C, 0x7F, MainAction::Backspace},
    {C, 0x08, MainAction::Backspace},        {F, KEY_DC, MainAction::Delete},
    {C, 0x05, MainAction::Older},            {C, 0x18, MainAction::Newer}, /* Ctrl-E, Ctrl-X */
    {C, 0x03, MainAction::ClearLine},        /* Ctrl-C */
};

constexpr Binding<DialogKey> DialogKeys[] = {
    {C, L'\t', DialogKey::Next},          {F, KEY_DOWN, DialogKey::Next},
    {F, KEY_BTAB, DialogKey::Previous},   {F, KEY_UP, DialogKey::Previous},
    {F, KEY_LEFT, DialogKey::Left},       {F, KEY_RIGHT, DialogKey::Right},
    {F, KEY_HOME, DialogKey::Home},       {F, KEY_END, DialogKey::End},
    {F, KEY_BACKSPACE, DialogKey::Backspace}, {C, 0x7F, DialogKey::Backspace},
    {C, 0x08, DialogKey::Backspace},      {F, KEY_DC, DialogKey::Delete},
    {C, L'\r', DialogKey::Enter},         {C, L'\n', DialogKey::Enter},
    {F, KEY_ENTER, DialogKey::Enter},     {C, EscapeCharacter, DialogKey::Cancel},
    {KeyKind::Ending, 0, DialogKey::Cancel},
};

constexpr Binding<MessageAction> MessageKeys[] = {
    {C, L'\r', MessageAction::Close},        {C, L'\n', MessageAction::Close},
    {F, KEY_ENTER, MessageAction::Close},    {C, L' ', MessageAction::Close},
    {C, EscapeCharacter, MessageAction::Cancel}, {KeyKind::Ending, 0, MessageAction::Cancel},
};

} // namespace

MainAction MainActionOf(Key key)
{
    const MainAction action = Find(MainKeys, key, MainAction::Ignore);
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
