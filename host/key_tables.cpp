/* key_tables.cpp: the key tables of the main screen, its panel and command
 * line, dialogs and messages, each read by one lookup, and the key bars'
 * hints. */
#include "key_tables.h"

#include <optional>

namespace {

template <typename Action>
struct Binding {
    // Pairs one key with the action it stands for in a table.
    Key key;
    Action action;
};

/* The action bound to key in table. A key with Alt matches only a binding
 * with Alt. */
template <typename Action, size_t Count>
std::optional<Action> Find(const Binding<Action> (&table)[Count], Key key)
{
    // Searches in table order, and the first binding whose key is equal wins. The match is exact,
    // so a key with modifiers matches only a binding with the same modifiers.
    for (const Binding<Action>& b : table) {
        if (b.key == key)
            return b.action;
    }
    return std::nullopt;
}

template <typename Action, size_t Count>
KeyTable Listed(const char* name, const Binding<Action> (&table)[Count])
{
    // Keeps only the keys and the table's name, in table order, for AllKeyTables.
    KeyTable listed{name, {}};
    for (const Binding<Action>& b : table)
        listed.keys.push_back(b.key);
    return listed;
}

/* ---- The tables ----------------------------------------------------------- */

constexpr Binding<ScreenAction> ScreenKeys[] = {
    {KeyF10, ScreenAction::Quit},        {KeyEnding, ScreenAction::Quit},
    {KeyF1, ScreenAction::Help},         {KeyReturn, ScreenAction::Run},
    {KeyLineFeed, ScreenAction::Run},    {KeyEnter, ScreenAction::Run},
    {Ctrl('R'), ScreenAction::Reread},   {KeyEscape, ScreenAction::Escape},
    {Ctrl('L'), ScreenAction::Repaint},  {Ctrl('O'), ScreenAction::Output},
};

// Up, Down, Home and End are also in LineKeys; MainActionOf decides which table gets them.
constexpr Binding<PanelStep> PanelKeys[] = {
    {KeyUp, PanelStep::Up},         {KeyDown, PanelStep::Down},
    {KeyPageUp, PanelStep::PageUp}, {KeyPageDown, PanelStep::PageDown},
    {KeyHome, PanelStep::First},    {KeyEnd, PanelStep::Last},
};

/* Editing keys on an empty line change nothing, so the table needs no
 * second part for the keys that act whatever the line holds. */
constexpr Binding<LineAction> LineKeys[] = {
    {KeyUp, LineAction::Older},
    {KeyDown, LineAction::Newer},
    {Ctrl('E'), LineAction::Older},
    {Ctrl('X'), LineAction::Newer},
    {KeyHome, LineAction::Home},
    {KeyEnd, LineAction::End},
    {KeyLeft, LineAction::Left},
    {KeyRight, LineAction::Right},
    {KeyBackspace, LineAction::Backspace},
    {KeyDel, LineAction::Backspace},
    {KeyDelete, LineAction::Delete},
    {Ctrl('K'), LineAction::DeleteToEnd},
    {Ctrl('W'), LineAction::DeleteWordLeft},
    /* Ctrl-Backspace: terminals whose Backspace sends DEL send Ctrl-H for it. */
    {Ctrl('H'), LineAction::DeleteWordLeft},
    {Ctrl('C'), LineAction::Clear},
    {Ctrl('Y'), LineAction::Clear},
};

// Several keys can map to one action. Ctrl-C copies here, while LineKeys binds it to clearing the
// line.
constexpr Binding<DialogAction> DialogKeys[] = {
    {KeyTab, DialogAction::Next},          {KeyDown, DialogAction::Next},
    {KeyBackTab, DialogAction::Previous},  {KeyUp, DialogAction::Previous},
    {KeyLeft, DialogAction::Left},         {KeyRight, DialogAction::Right},
    {KeyHome, DialogAction::Home},         {KeyEnd, DialogAction::End},
    {KeyBackspace, DialogAction::Backspace}, {KeyDel, DialogAction::Backspace},
    {Ctrl('H'), DialogAction::Backspace},  {KeyDelete, DialogAction::Delete},
    {KeyReturn, DialogAction::Enter},      {KeyLineFeed, DialogAction::Enter},
    {KeyEnter, DialogAction::Enter},       {KeyEscape, DialogAction::Cancel},
    {KeyEnding, DialogAction::Cancel},     {Ctrl('C'), DialogAction::Copy},
    {KeyCtrlInsert, DialogAction::Copy},
};

// Unlike in dialogs, Space chooses here, and Up and Down scroll instead of moving between buttons.
constexpr Binding<MessageAction> MessageKeys[] = {
    {KeyReturn, MessageAction::Choose},
    {KeyLineFeed, MessageAction::Choose},
    {KeyEnter, MessageAction::Choose},
    {KeySpace, MessageAction::Choose},
    {KeyEscape, MessageAction::Cancel},
    {KeyEnding, MessageAction::Cancel},
    {KeyRight, MessageAction::NextButton},
    {KeyTab, MessageAction::NextButton},
    {KeyLeft, MessageAction::PreviousButton},
    {KeyBackTab, MessageAction::PreviousButton},
    {KeyUp, MessageAction::ScrollUp},
    {KeyDown, MessageAction::ScrollDown},
};

} // namespace

MainAction MainActionOf(Key key, MainKeyContext context)
{
    // A digit with Alt, or a digit typed right after a lone Esc, stands for a function key when
    // the line is empty: '1' to '9' become F1 to F9 and '0' becomes F10. Example: Esc then '0' on
    // an empty line gives F10, so Quit.
    const Key plain = static_cast<Key>(key & ~KeyAlt);
    const bool digit = plain >= '0' && plain <= '9';
    if (digit && !context.lineHasText && (HasAlt(key) || context.afterEscape))
        key = FunctionKey(plain == '0' ? 10 : plain - '0');
    if (const std::optional<ScreenAction> action = Find(ScreenKeys, key))
        return *action;
    // A key bound in both LineKeys and PanelKeys goes to the line only when the line has text.
    // Example: Home on an empty line is PanelStep::First, and with text it is LineAction::Home. A
    // key bound only in LineKeys always edits the line.
    const std::optional<LineAction> edit = Find(LineKeys, key);
    const std::optional<PanelStep> step = Find(PanelKeys, key);
    if (edit && (context.lineHasText || !step))
        return *edit;
    if (step)
        return *step;
    if (IsPrintable(key))
        return TypedCharacter{static_cast<wchar_t>(key)};
    // An empty variant means the key does nothing.
    return std::monostate{};
}

bool DialogInputOf(Key key, bool shown, DialogInput* input)
{
    // Bound keys come first, then printable keys as typed characters; any other key gives false.
    // When shown is false, only Cancel is accepted, although input has already been filled in.
    if (const std::optional<DialogAction> action = Find(DialogKeys, key))
        *input = {*action, 0};
    else if (IsPrintable(key))
        *input = {DialogAction::Character, static_cast<wchar_t>(key)};
    else
        return false;
    return shown || input->action == DialogAction::Cancel;
}

MessageAction MessageActionOf(Key key, bool shown)
{
    // Unbound keys are ignored, and while shown is false every action but Cancel is too.
    const MessageAction action = Find(MessageKeys, key).value_or(MessageAction::Ignore);
    return shown || action == MessageAction::Cancel ? action : MessageAction::Ignore;
}

/* ---- Key bars ------------------------------------------------------------- */

std::vector<KeyHint> MainKeyHints(bool functionKeys)
{
    // Without function keys, the hints name the Esc-digit sequences that MainActionOf turns into
    // F1 and F10.
    if (!functionKeys)
        return {{L"Esc 1", L"Help"}, {L"Esc 0", L"Quit"}, {L"Enter", L"Run/Open"}, {L"^R", L"Reread"},
                {L"↑↓", L"Move"}};
    return {{L"F1", L"Help"}, {L"F10", L"Quit"}, {L"Enter", L"Run/Open"}, {L"^R", L"Reread"},
            {L"↑↓ PgUp PgDn", L"Move"}};
}

std::vector<KeyHint> DialogKeyHints(int itemType)
{
    // Tab comes first and Esc last for every item type. The hints between them follow the type,
    // and -1 or any other type gets only those two.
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

std::vector<KeyHint> MessageKeyHints(int buttons, bool scrolls)
{
    // With more than one button, the labels become Choose and Cancel, and the hint for moving
    // between buttons goes first.
    std::vector<KeyHint> hints = {{L"Enter", buttons > 1 ? L"Choose" : L"OK"},
                                  {L"Esc", buttons > 1 ? L"Cancel" : L"Close"}};
    if (buttons > 1)
        hints.insert(hints.begin(), {L"←→ Tab", L"Button"});
    if (scrolls)
        hints.push_back({L"↑↓", L"Scroll"});
    return hints;
}

std::vector<KeyTable> AllKeyTables()
{
    // Lists each table's name and keys in a fixed order: screen, panel, command line, dialog,
    // message.
    return {Listed("screen", ScreenKeys), Listed("panel", PanelKeys), Listed("command line", LineKeys),
            Listed("dialog", DialogKeys), Listed("message", MessageKeys)};
}
