/* text_cursor.h: the cursor's moves and deletions in a one-line text, shared
 * by the command line and the dialogs' edit fields. */
#ifndef HOST_TEXT_CURSOR_H
#define HOST_TEXT_CURSOR_H

/* Applies action to text and cursor (an index from 0 to text.size()) when it
 * is one of Action's Left, Right, Home, End, Backspace or Delete: moves the
 * cursor, or deletes the character before or at it. Returns false, changing
 * nothing, for any other action. */
template <typename Action, typename Text, typename Index>
bool MoveOrDeleteAtCursor(Text& text, Index& cursor, Action action)
{
    const Index length = static_cast<Index>(text.size());
    switch (action) {
    case Action::Left:
        if (cursor > 0)
            --cursor;
        return true;
    case Action::Right:
        if (cursor < length)
            ++cursor;
        return true;
    case Action::Home:
        cursor = 0;
        return true;
    case Action::End:
        cursor = length;
        return true;
    case Action::Backspace:
        if (cursor > 0)
            text.erase(static_cast<size_t>(--cursor), 1);
        return true;
    case Action::Delete:
        if (cursor < length)
            text.erase(static_cast<size_t>(cursor), 1);
        return true;
    default:
        return false;
    }
}

#endif
