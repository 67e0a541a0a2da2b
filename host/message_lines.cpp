/* message_lines.cpp: splitting a message into its lines and its buttons. */
#include "message_lines.h"

#include "host.h"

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
    MessageContent content;
    content.lines = MessageLines(flags, lines, lineCount);
    const int shown = static_cast<int>(content.lines.size());
    if (buttonCount > 0) {
        const int buttons = buttonCount < shown - 1 ? buttonCount : (shown > 1 ? shown - 1 : 0);
        content.buttons.assign(content.lines.end() - buttons, content.lines.end());
        content.lines.resize(static_cast<size_t>(shown - buttons));
    } else if ((flags & MessageOkButton) != 0) {
        content.buttons.push_back("OK");
    }
    return content;
}
