/* keys.cpp: the keys' names, and Alt joining and look-ahead over a source of
 * terminal keys. */
#include "keys.h"

#include <utility>

namespace {

// Names for codes that no rule names. Several codes share one name: carriage return, line feed and
// the keypad's Enter all read "Enter". An empty name marks a key that nobody presses.
constexpr struct {
    Key key;
    const wchar_t* name;
} KeyNames[] = {
    {KeyTab, L"Tab"},         {KeyReturn, L"Enter"},         {KeyLineFeed, L"Enter"},
    {KeyEnter, L"Enter"},     {KeyEscape, L"Esc"},           {KeySpace, L"Space"},
    {KeyDel, L"Backspace"},   {KeyBackspace, L"Backspace"},  {KeyDelete, L"Delete"},
    {KeyUp, L"Up"},           {KeyDown, L"Down"},            {KeyLeft, L"Left"},
    {KeyRight, L"Right"},     {KeyHome, L"Home"},            {KeyEnd, L"End"},
    {KeyPageUp, L"PgUp"},     {KeyPageDown, L"PgDn"},        {KeyBackTab, L"Shift-Tab"},
    {KeyCtrlInsert, L"Ctrl-Insert"},
    /* What terminals whose Backspace sends DEL send for Ctrl-Backspace. */
    {Ctrl('H'), L"Ctrl-Backspace"},
    {KeyResize, L""},         {KeyOther, L""},               {KeyEnding, L""},
};

} // namespace

// Strips Alt, then tries the table, the function-key range, the control range and finally the
// character itself, putting "Alt-" in front. For example, Ctrl('R') is 18, which becomes 'A' + 17,
// giving "Ctrl-R".
std::wstring KeyName(Key key)
{
    const std::wstring alt = HasAlt(key) ? L"Alt-" : L"";
    const Key plain = static_cast<Key>(key & ~KeyAlt);
    for (const auto& known : KeyNames) {
        // An entry with an empty name gives an empty result even with Alt, so "Alt-" never appears
        // on its own.
        if (known.key == plain)
            return known.name[0] != L'\0' ? alt + known.name : L"";
    }
    if (plain >= KeyF1 && plain <= KeyF10)
        return alt + L"F" + std::to_wstring(plain - KeyF1 + 1);
    // The table is searched first, so Ctrl('H') (8), Tab (9), line feed (10) and Enter (13) keep
    // their own names and are not called Ctrl-H, Ctrl-I, Ctrl-J or Ctrl-M.
    if (plain >= 1 && plain <= 26)
        return alt + L"Ctrl-" + static_cast<wchar_t>(L'A' + plain - 1);
    return alt + std::wstring(1, static_cast<wchar_t>(plain));
}

KeyStream::KeyStream(Source source) : source_(std::move(source)) {}

// Joins an Escape to a key that has already arrived after it, polling without waiting; if nothing
// is there, the Escape stands alone. Only one key is joined, so Esc Esc x gives Alt-Esc and then
// x.
Key KeyStream::Joined(Key first)
{
    if (first != KeyEscape)
        return first;
    std::optional<Key> next = source_(false);
    if (!next)
        return first;
    // An Ending key never gets Alt: it is held, and the next call to Next gives it after the plain
    // Escape.
    if (*next == KeyEnding) {
        held_.push_back(*next);
        return first;
    }
    return WithAlt(*next);
}

Key KeyStream::Next()
{
    // Held keys were already joined when they were read ahead, so they are given out unchanged,
    // oldest first.
    if (!held_.empty()) {
        const Key key = held_.front();
        held_.pop_front();
        return key;
    }
    std::optional<Key> key = source_(true);
    // A source that gives nothing even on a wait is treated as the end.
    return Joined(key ? *key : KeyEnding);
}

bool KeyStream::Waiting()
{
    if (!held_.empty())
        return true;
    // Reading ahead takes the key from the source, so it is joined now and held for Next; a second
    // call finds it held and reads nothing more.
    std::optional<Key> key = source_(false);
    if (!key)
        return false;
    /* Joined may hold an Ending key that came after the Escape; this key
     * goes before it. */
    held_.push_front(Joined(*key));
    return true;
}
