/* keys.cpp: Alt joining and look-ahead over a source of terminal keys. */
#include "keys.h"

#include <utility>

KeyStream::KeyStream(Source source) : source_(std::move(source)) {}

Key KeyStream::Joined(Key first)
{
    if (first != KeyEscape)
        return first;
    std::optional<Key> next = source_(false);
    if (!next)
        return first;
    if (*next == KeyEnding) {
        held_.push_back(*next);
        return first;
    }
    return WithAlt(*next);
}

Key KeyStream::Next()
{
    if (!held_.empty()) {
        const Key key = held_.front();
        held_.pop_front();
        return key;
    }
    std::optional<Key> key = source_(true);
    return Joined(key ? *key : KeyEnding);
}

bool KeyStream::Waiting()
{
    if (!held_.empty())
        return true;
    std::optional<Key> key = source_(false);
    if (!key)
        return false;
    /* Joined may hold an Ending key that came after the Escape; this key
     * goes before it. */
    held_.push_front(Joined(*key));
    return true;
}
