/* message_lines.cpp: splitting a message into its lines and its buttons. */
#include "message_lines.h"

#include "host.h"

#include <algorithm>
#include <cstddef>

// Both forms give one string per line, with each line copied; a null array or a count of zero or
// less gives none before either form is looked at, so the one-text branch never reads through a
// null pointer.
std::vector<std::string> MessageLines(uint32_t flags, const char* const* lines, int lineCount)
{
    std::vector<std::string> result;
    if (lines == nullptr || lineCount <= 0)
        return result;
    if ((flags & MessageOneText) == 0) {
        for (int i = 0; i < lineCount; ++i)
            result.emplace_back(lines[i] != nullptr ? lines[i] : "");
        return result;
    }
    // In the one-text form the pointer is the text itself, and each pass cuts one line at the next
    // line feed or NUL: "a\n\nb\n" with a count of 5 gives "a", "", "b" and a last "" before the
    // NUL ends the loop.
    const char* text = reinterpret_cast<const char*>(lines);
    while (static_cast<int>(result.size()) < lineCount) {
        const char* end = text;
        while (*end != '\0' && *end != '\n')
            ++end;
        result.emplace_back(text, end);
        if (*end == '\0')
            break;
        text = end + 1;
    }
    return result;
}

MessageContent MessageContentOf(uint32_t flags, const char* const* lines, int lineCount, int buttonCount)
{
    MessageContent content{MessageLines(flags, lines, lineCount), {}};
    if (buttonCount <= 0) {
        if ((flags & MessageOkButton) != 0)
            content.buttons.push_back("OK");
        return content;
    }
    // The title is held back from the buttons: with 3 lines and a buttonCount of 9, taken is
    // min(9, 3 - 1) = 2, and with no lines it is 0, so the subtraction never wraps.
    const size_t texts = content.lines.empty() ? 0 : 1;
    const size_t taken = std::min(static_cast<size_t>(buttonCount), content.lines.size() - texts);
    const auto first = content.lines.end() - static_cast<std::ptrdiff_t>(taken);
    content.buttons.assign(first, content.lines.end());
    content.lines.erase(first, content.lines.end());
    return content;
}
