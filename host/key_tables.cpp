/* key_tables.cpp: the key tables of the main screen, its panel and command
 * line, dialogs and messages. Each row binds its keys to one action, with
 * the key bar's hint and the help's line for them, so that a key, what it
 * does and what the screen says of it change together. One lookup reads
 * every table; the key bars and the help are made from the rows. */
#include "key_tables.h"

#include "text_fit.h"

#include <optional>

namespace {

/* The keys of one row: a key and the other codes that terminals send for
 * it (Enter as Return, Line Feed or the keypad's Enter), or keys that act
 * alike. */
struct KeyList {
    Key keys[3];
    int count;
};

template <typename... Keys>
constexpr KeyList Bound(Keys... keys)
{
    static_assert(sizeof...(keys) >= 1 && sizeof...(keys) <= 3, "one to three keys a row");
    return {{keys...}, static_cast<int>(sizeof...(keys))};
}

/* A row's help: nullptr for none; JoinsAbove when the row's keys are
 * named with the row before it, which says what they do. */
constexpr const wchar_t* JoinsAbove = L"";

/* A key bar's hint: the key's name and what it does; no name, no hint.
 * Without function keys on the terminal, a function key's row is named by
 * Esc and its digit, and a row may give a shorter name of its own. */
struct BarHint {
    const wchar_t* name = nullptr;
    const wchar_t* label = nullptr;
    const wchar_t* nameWithoutFunctionKeys = nullptr;
};

/* A dialog's hint: the key's name and, for each kind of focused item, what
 * it does there; no label, no hint on that kind. */
struct DialogHint {
    const wchar_t* name = nullptr;
    const wchar_t* edit = nullptr;
    const wchar_t* checkBox = nullptr;
    const wchar_t* radioButton = nullptr;
    const wchar_t* button = nullptr;
    const wchar_t* other = nullptr;
};

/* A message's hint: the key's name and what it does in a message with one
 * button or none, and with several to choose from; no label, no hint. */
struct MessageHint {
    const wchar_t* name = nullptr;
    const wchar_t* label = nullptr;
    const wchar_t* choosing = nullptr;
};

constexpr DialogHint OnEveryItem(const wchar_t* name, const wchar_t* label)
{
    return {name, label, label, label, label, label};
}

template <typename Action, typename Hint = BarHint>
struct KeyRow {
    KeyList keys;
    Action action;
    Hint hint;
    const wchar_t* help; /* what the keys do, after their names */
};

/* The action bound to key in table. A key with Alt matches only a binding
 * with Alt. */
template <typename Row, size_t Count>
std::optional<decltype(Row::action)> Find(const Row (&table)[Count], Key key)
{
    for (const Row& row : table) {
        for (int i = 0; i < row.keys.count; ++i) {
            if (row.keys.keys[i] == key)
                return row.action;
        }
    }
    return std::nullopt;
}

/* ---- The tables ----------------------------------------------------------- */

constexpr KeyRow<ScreenAction> ScreenKeys[] = {
    {Bound(KeyF1), ScreenAction::Help, {L"F1", L"Help"}, L"shows this help"},
    {Bound(KeyF10), ScreenAction::Quit, {L"F10", L"Quit"}, L"quits"},
    {Bound(KeyEnding), ScreenAction::Quit, {}, nullptr},
    {Bound(KeyReturn, KeyLineFeed, KeyEnter), ScreenAction::Run, {L"Enter", L"Run/Open"},
     L"runs the command; on an empty line it enters a folder or offers a file to the plug-in"},
    {Bound(Ctrl('R')), ScreenAction::Reread, {L"^R", L"Reread"}, L"reads the panel's folder again"},
    {Bound(KeyEscape), ScreenAction::Escape, {}, L"empties the command line"},
    {Bound(Ctrl('L')), ScreenAction::Repaint, {}, L"repaints the screen"},
    {Bound(Ctrl('O')), ScreenAction::Output, {}, L"shows what the last run wrote to its output"},
};

constexpr KeyRow<PanelStep> PanelKeys[] = {
    {Bound(KeyUp), PanelStep::Up, {L"↑↓ PgUp PgDn", L"Move", L"↑↓"}, L"move in the panel"},
    {Bound(KeyDown), PanelStep::Down, {}, JoinsAbove},
    {Bound(KeyPageUp), PanelStep::PageUp, {}, JoinsAbove},
    {Bound(KeyPageDown), PanelStep::PageDown, {}, JoinsAbove},
    {Bound(KeyHome), PanelStep::First, {}, JoinsAbove},
    {Bound(KeyEnd), PanelStep::Last, {}, JoinsAbove},
};

/* Editing keys on an empty line change nothing, so the table needs no
 * second part for the keys that act whatever the line holds. */
constexpr KeyRow<LineAction> LineKeys[] = {
    {Bound(KeyUp), LineAction::Older, {}, L"walk this run's commands"},
    {Bound(KeyDown), LineAction::Newer, {}, JoinsAbove},
    {Bound(Ctrl('E')), LineAction::Older, {}, JoinsAbove},
    {Bound(Ctrl('X')), LineAction::Newer, {}, JoinsAbove},
    {Bound(KeyLeft), LineAction::Left, {}, L"move the cursor"},
    {Bound(KeyRight), LineAction::Right, {}, JoinsAbove},
    {Bound(KeyHome), LineAction::Home, {}, JoinsAbove},
    {Bound(KeyEnd), LineAction::End, {}, JoinsAbove},
    {Bound(KeyBackspace, KeyDel), LineAction::Backspace, {}, L"delete a character"},
    {Bound(KeyDelete), LineAction::Delete, {}, JoinsAbove},
    /* Ctrl-Backspace: terminals whose Backspace sends DEL send Ctrl-H for it. */
    {Bound(Ctrl('W'), Ctrl('H')), LineAction::DeleteWordLeft, {}, L"delete a word"},
    {Bound(Ctrl('K')), LineAction::DeleteToEnd, {}, L"deletes to the end"},
    {Bound(Ctrl('Y'), Ctrl('C')), LineAction::Clear, {}, L"empty the line"},
};

constexpr KeyRow<DialogAction, DialogHint> DialogKeys[] = {
    {Bound(KeyTab, KeyDown), DialogAction::Next, OnEveryItem(L"Tab", L"Next"), L"go to the next item"},
    {Bound(KeyBackTab, KeyUp), DialogAction::Previous, {}, L"back"},
    {Bound(KeyLeft), DialogAction::Left, {}, L"move in a field"},
    {Bound(KeyRight), DialogAction::Right, {}, JoinsAbove},
    {Bound(KeyHome), DialogAction::Home, {}, JoinsAbove},
    {Bound(KeyEnd), DialogAction::End, {}, JoinsAbove},
    {Bound(KeyBackspace, KeyDel, Ctrl('H')), DialogAction::Backspace, {.name = L"Bksp", .edit = L"Delete"},
     L"delete a character"},
    {Bound(KeyDelete), DialogAction::Delete, {}, JoinsAbove},
    {Bound(Ctrl('C'), KeyCtrlInsert), DialogAction::Copy, {.name = L"^C", .edit = L"Copy"},
     L"copy a field"},
    {Bound(KeyReturn, KeyLineFeed, KeyEnter), DialogAction::Enter, {.name = L"Enter", .button = L"Press"},
     L"presses the focused or the default button"},
    {Bound(KeySpace), DialogAction::Choose,
     {.name = L"Space", .checkBox = L"Check", .radioButton = L"Choose", .button = L"Press"},
     L"checks a box, chooses a radio button or presses a button"},
    {Bound(KeyEscape, KeyEnding), DialogAction::Cancel, OnEveryItem(L"Esc", L"Cancel"), L"cancels"},
};

constexpr KeyRow<MessageAction, MessageHint> MessageKeys[] = {
    {Bound(KeyRight, KeyTab), MessageAction::NextButton, {L"←→ Tab", nullptr, L"Button"}, L"choose a button"},
    {Bound(KeyLeft, KeyBackTab), MessageAction::PreviousButton, {}, JoinsAbove},
    {Bound(KeyReturn, KeyLineFeed, KeyEnter), MessageAction::Choose, {L"Enter", L"OK", L"Choose"},
     L"press the chosen one"},
    {Bound(KeySpace), MessageAction::Choose, {}, JoinsAbove},
    {Bound(KeyEscape, KeyEnding), MessageAction::Cancel, {L"Esc", L"Close", L"Cancel"}, L"cancels"},
    {Bound(KeyUp), MessageAction::ScrollUp, {L"↑↓", L"Scroll", L"Scroll"}, L"scroll"},
    {Bound(KeyDown), MessageAction::ScrollDown, {}, JoinsAbove},
};

/* ---- Key bars and help from the rows ---------------------------------------- */

bool IsFunctionKey(Key key)
{
    return key >= KeyF1 && key <= KeyF10;
}

/* The name a bar hint goes by on this terminal. */
std::wstring HintName(const KeyList& keys, const BarHint& hint, bool functionKeys)
{
    if (functionKeys)
        return hint.name;
    if (IsFunctionKey(keys.keys[0]))
        return L"Esc " + std::to_wstring((keys.keys[0] - KeyF1 + 1) % 10);
    return hint.nameWithoutFunctionKeys != nullptr ? hint.nameWithoutFunctionKeys : hint.name;
}

template <typename Action, size_t Count>
std::vector<KeyHint> BarHints(const KeyRow<Action> (&table)[Count], bool functionKeys)
{
    std::vector<KeyHint> hints;
    for (const KeyRow<Action>& row : table) {
        if (row.hint.name != nullptr)
            hints.push_back({HintName(row.keys, row.hint, functionKeys), row.hint.label});
    }
    return hints;
}

/* The names of a row's keys, each once. */
void AddNames(const KeyList& keys, std::vector<std::wstring>* names)
{
    for (int i = 0; i < keys.count; ++i) {
        const std::wstring name = KeyName(keys.keys[i]);
        if (!name.empty() && std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(name);
    }
}

std::wstring Joined(const std::vector<std::wstring>& parts, const wchar_t* between)
{
    std::wstring text;
    for (const std::wstring& part : parts)
        text += (text.empty() ? L"" : between) + part;
    return text;
}

/* The help's sentences for a table's rows, each "Names what they do", the
 * rows that join one named with it. Rows with function keys are left to
 * the help's last line when leaveFunctionKeys is set. */
template <typename Row, size_t Count>
std::vector<std::wstring> HelpPhrases(const Row (&table)[Count], bool leaveFunctionKeys = false)
{
    std::vector<std::wstring> phrases;
    for (size_t i = 0; i < Count; ++i) {
        const Row& row = table[i];
        if (row.help == nullptr || row.help == JoinsAbove || (leaveFunctionKeys && IsFunctionKey(row.keys.keys[0])))
            continue;
        std::vector<std::wstring> names;
        AddNames(row.keys, &names);
        for (size_t j = i + 1; j < Count && table[j].help == JoinsAbove; ++j)
            AddNames(table[j].keys, &names);
        phrases.push_back(Joined(names, L"/") + L" " + row.help);
    }
    return phrases;
}

/* One part of a paragraph of the help: its lead and its phrases. */
struct HelpPart {
    const wchar_t* lead;
    std::vector<std::wstring> phrases;
};

/* The parts one after another, wrapped to width: parts share lines, so that
 * the help fits a small screen. */
void AddParagraph(const std::vector<HelpPart>& parts, int width, std::vector<std::wstring>* lines)
{
    std::vector<std::wstring> texts;
    for (const HelpPart& part : parts)
        texts.push_back(part.lead + Joined(part.phrases, L"; "));
    for (std::wstring& line : WrapAtWords(Joined(texts, L"; ") + L".", width))
        lines->push_back(std::move(line));
}

/* The width the help's paragraphs are wrapped to: a message box of the
 * help fits an 80-column screen. */
constexpr int HelpWidth = 76;

} // namespace

MainAction MainActionOf(Key key, MainKeyContext context)
{
    const Key plain = static_cast<Key>(key & ~KeyAlt);
    const bool digit = plain >= '0' && plain <= '9';
    if (digit && !context.lineHasText && (HasAlt(key) || context.afterEscape))
        key = FunctionKey(plain == '0' ? 10 : plain - '0');
    if (const std::optional<ScreenAction> action = Find(ScreenKeys, key))
        return *action;
    const std::optional<LineAction> edit = Find(LineKeys, key);
    const std::optional<PanelStep> step = Find(PanelKeys, key);
    if (edit && (context.lineHasText || !step))
        return *edit;
    if (step)
        return *step;
    if (IsPrintable(key))
        return TypedCharacter{static_cast<wchar_t>(key)};
    return std::monostate{};
}

bool DialogInputOf(Key key, bool shown, DialogInput* input)
{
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
    const MessageAction action = Find(MessageKeys, key).value_or(MessageAction::Ignore);
    return shown || action == MessageAction::Cancel ? action : MessageAction::Ignore;
}

/* ---- Key bars ------------------------------------------------------------- */

std::vector<KeyHint> MainKeyHints(bool functionKeys)
{
    std::vector<KeyHint> hints = BarHints(ScreenKeys, functionKeys);
    for (KeyHint& hint : BarHints(PanelKeys, functionKeys))
        hints.push_back(std::move(hint));
    return hints;
}

std::vector<KeyHint> DialogKeyHints(int itemType)
{
    std::vector<KeyHint> hints;
    for (const auto& row : DialogKeys) {
        const DialogHint& hint = row.hint;
        const wchar_t* label = itemType == ItemEdit          ? hint.edit
                               : itemType == ItemCheckBox    ? hint.checkBox
                               : itemType == ItemRadioButton ? hint.radioButton
                               : itemType == ItemButton      ? hint.button
                                                             : hint.other;
        if (hint.name != nullptr && label != nullptr)
            hints.push_back({hint.name, label});
    }
    return hints;
}

std::vector<KeyHint> MessageKeyHints(int buttons, bool scrolls)
{
    std::vector<KeyHint> hints;
    for (const auto& row : MessageKeys) {
        const bool scrolling = row.action == MessageAction::ScrollUp || row.action == MessageAction::ScrollDown;
        const wchar_t* label = buttons > 1 ? row.hint.choosing : row.hint.label;
        if (row.hint.name != nullptr && label != nullptr && (scrolls || !scrolling))
            hints.push_back({row.hint.name, label});
    }
    return hints;
}

/* ---- Help ----------------------------------------------------------------- */

std::vector<std::wstring> HelpLines(const std::wstring& prefix, bool functionKeys)
{
    const std::wstring& p = prefix;
    std::vector<std::wstring> lines = {
        L"Keys",
        L"Type a command and press Enter:",
        L"  " + p + L" MODULE ARGS  runs an applet: " + p + L" tumbler.so, " + p + L" test.so a b",
        L"  " + p + L":MODULE ARGS  the same",
        L"  cd FOLDER        changes the panel's folder (cd alone: home)",
    };
    std::vector<std::wstring> main = HelpPhrases(ScreenKeys, true);
    for (std::wstring& phrase : HelpPhrases(PanelKeys))
        main.push_back(std::move(phrase));
    /* Ctrl-Z is the terminal's own: it suspends from every screen. */
    main.push_back(L"Ctrl-Z suspends the host");
    /* Ctrl-C is the terminal's while an applet's own code runs. */
    main.push_back(L"Ctrl-C stops an applet that hangs");
    AddParagraph({{L"On the main screen: ", main}, {L"with text on the command line: ", HelpPhrases(LineKeys)}},
                 HelpWidth, &lines);
    AddParagraph({{L"In a dialog: ", HelpPhrases(DialogKeys)}, {L"in a message: ", HelpPhrases(MessageKeys)}},
                 HelpWidth, &lines);

    /* The function keys last, with the Esc and digit that stand for them. */
    std::vector<std::wstring> function;
    std::vector<std::wstring> escapes;
    std::vector<std::wstring> names;
    for (const auto& row : ScreenKeys) {
        if (row.help == nullptr || !IsFunctionKey(row.keys.keys[0]))
            continue;
        const std::wstring name = KeyName(row.keys.keys[0]);
        const std::wstring escape = HintName(row.keys, row.hint, false);
        function.push_back((functionKeys ? name : escape) + L" " + row.help);
        escapes.push_back(escape);
        names.push_back(name);
    }
    lines.push_back(Joined(function, L"; ") + (functionKeys ? L" (or " + Joined(escapes, L", ") + L")."
                                                            : L" (for " + Joined(names, L" and ") + L")."));
    return lines;
}

std::vector<KeyTable> AllKeyTables()
{
    const auto listed = [](const char* name, const auto& table) {
        KeyTable keys{name, {}};
        for (const auto& row : table)
            keys.keys.insert(keys.keys.end(), row.keys.keys, row.keys.keys + row.keys.count);
        return keys;
    };
    return {listed("screen", ScreenKeys), listed("panel", PanelKeys), listed("command line", LineKeys),
            listed("dialog", DialogKeys), listed("message", MessageKeys)};
}
