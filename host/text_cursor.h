/* text_cursor.h: the cursor keys of a one-line text, shared by the command
 * line and the dialogs' edit fields. */
#ifndef HOST_TEXT_CURSOR_H
#define HOST_TEXT_CURSOR_H

/* Applies key to text and cursor (an index from 0 to text.size()) when it is
 * one of Key's Left, Right, Home, End, Backspace or Delete: moves the cursor,
 * or deletes the character before or at it. Returns false, changing nothing,
 * for any other key. */
template <typename Key, typename Text, typename Index>
bool MoveOrDeleteAtCursor(Text& text, Index& cursor, Key key)
{
    const Index length = static_cast<Index>(text.size());
    switch (key) {
    case Key::Left:
        if (cursor > 0)
            --cursor;
        return true;
    case Key::Right:
        if (cursor < length)
            ++cursor;
        return true;
    case Key::Home:
        cursor = 0;
        return true;
    case Key::End:
        cursor = length;
        return true;
    case Key::Backspace:
        if (cursor > 0)
            text.erase(static_cast<size_t>(--cursor), 1);
        return true;
    case Key::Delete:
        if (cursor < length)
            text.erase(static_cast<size_t>(cursor), 1);
        return true;
    default:
        return false;
    }
}

#endif
