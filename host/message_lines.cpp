/* message_lines.cpp: splitting a message into its lines. */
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
