/* command_line.cpp: editing, history and reading of the command line. */
#include "command_line.h"

#include "cells.h"
#include "text_cursor.h"

#include <wctype.h>

#include <utility>

void CommandLineType(CommandLine& line, wchar_t character)
{
    // The cursor moves past the new character, so typing a run of characters keeps their order.
    line.text.insert(line.cursor, 1, character);
    ++line.cursor;
}

namespace {

// An index equal to history.size() shows the draft instead of an entry. Either way the cursor goes
// to the end of the text.
void ShowHistoryEntry(CommandLine& line, size_t index)
{
    line.historyIndex = index;
    line.text = index < line.history.size() ? line.history[index] : line.draft;
    line.cursor = line.text.size();
}

} // namespace

void CommandLineAct(CommandLine& line, LineAction action)
{
    // The moves, Backspace and Delete are done by MoveOrDeleteAtCursor. The switch handles only
    // what it reports as not done.
    if (MoveOrDeleteAtCursor(line.text, line.cursor, action))
        return;
    switch (action) {
    case LineAction::DeleteToEnd:
        line.text.erase(line.cursor);
        break;
    case LineAction::DeleteWordLeft: {
        // DeleteWordLeft first skips the spaces left of the cursor, then the word before them. For
        // example, "run test.so  " with the cursor at 13 loses everything back to index 4, leaving
        // "run ".
        size_t start = line.cursor;
        while (start > 0 && line.text[start - 1] == L' ')
            --start;
        while (start > 0 && line.text[start - 1] != L' ')
            --start;
        line.text.erase(start, line.cursor - start);
        line.cursor = start;
        break;
    }
    case LineAction::Older:
        // An index past the end counts as no entry shown.
        if (line.historyIndex > line.history.size())
            line.historyIndex = line.history.size();
        // The draft is saved only when the walk leaves the line itself, so stepping further back
        // keeps the text typed before the walk.
        if (line.historyIndex == line.history.size())
            line.draft = line.text;
        // At the oldest entry Older changes nothing.
        if (line.historyIndex > 0)
            ShowHistoryEntry(line, line.historyIndex - 1);
        break;
    case LineAction::Newer:
        // Stepping past the newest entry reaches history.size(), which shows the draft. From there
        // Newer does nothing.
        if (line.historyIndex < line.history.size())
            ShowHistoryEntry(line, line.historyIndex + 1);
        break;
    case LineAction::Clear:
        CommandLineClear(line);
        break;
    default:
        break;
    }
}

void CommandLineClear(CommandLine& line)
{
    line.text.clear();
    line.cursor = 0;
    line.draft.clear();
    // With the index at history.size() and the draft empty, the next Older saves an empty draft
    // and shows the last command.
    line.historyIndex = line.history.size();
}

size_t CommandLineFirstShown(const CommandLine& line, int room)
{
    /* Every character takes at least one cell, so the walk back from the
     * cursor ends within room steps. */
    size_t first = line.cursor;
    int cells = 0;
    // A character is taken only while it still fits in room. A wide character that would straddle
    // the left edge is left out: "ab" and two wide characters, with the cursor at 4 and room 3,
    // gives 3.
    while (first > 0 && cells + CharCells(line.text[first - 1]) <= room)
        cells += CharCells(line.text[--first]);
    return first;
}

std::wstring CommandLineTake(CommandLine& line)
{
    // The moved-from string has no guaranteed contents, so it is cleared explicitly.
    std::wstring taken = std::move(line.text);
    line.text.clear();
    line.cursor = 0;
    line.draft.clear();
    // A line of spaces, or one equal to the newest entry, stays out of the history. An older
    // duplicate still joins it.
    const bool blank = taken.find_first_not_of(L' ') == std::wstring::npos;
    if (!blank && (line.history.empty() || line.history.back() != taken))
        line.history.push_back(taken);
    line.historyIndex = line.history.size();
    return taken;
}

namespace {

/* True when text starts with word, its letters in any case, followed by
 * the end or by one of the separators. */
bool StartsWithWord(std::wstring_view text, std::wstring_view word, std::wstring_view separators)
{
    if (word.empty() || text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (towlower(static_cast<wint_t>(text[i])) != towlower(static_cast<wint_t>(word[i])))
            return false;
    }
    // The word must end where text ends or before a separator, so "running" does not match "run".
    return text.size() == word.size() || separators.find(text[word.size()]) != std::wstring_view::npos;
}

std::wstring_view TrimSpaces(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L' ');
    // Text of nothing but spaces gives an empty view.
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

} // namespace

Command ParseCommand(std::wstring_view text, std::wstring_view prefix)
{
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return {CommandKind::Empty, {}};
    text.remove_prefix(first);
    if (StartsWithWord(text, prefix, L": ")) {
        const std::wstring_view rest = text.substr(prefix.size());
        // Only the single separator is dropped. Further spaces stay, so "  RUN  x " gives " x ",
        // and "run" alone gives an empty argument.
        return {CommandKind::Plugin, std::wstring(rest.empty() ? rest : rest.substr(1))};
    }
    // "cd" matches only before a space or the end, so "cd:x" and "cdrom" are Unknown. The folder
    // loses its surrounding spaces: "CD  /tmp/a b  " gives "/tmp/a b".
    if (StartsWithWord(text, L"cd", L" "))
        return {CommandKind::ChangeFolder, std::wstring(TrimSpaces(text.substr(2)))};
    return {CommandKind::Unknown, {}};
}
