/* split_arguments.cpp: the two passes that split a command text in place.
 *
 * The counting pass walks the text buffer, overwrites every separating space
 * and every quote of a quoted argument with NUL, and counts the arguments. The
 * collecting pass then fills the vector. It walks the caller's command text,
 * which still holds the spaces and quotes, and points each entry at the same
 * offset in the text buffer: after the counting pass an empty quoted argument
 * is only NULs among NULs, and the unchanged text is what tells where it lies.
 * Both passes find arguments with the same NextArgument, so they agree on
 * every count. Scanning for the closing byte with strchrnul keeps each pass a
 * vectorised forward walk. */
#include "split_arguments.h"

#include "platform.h"

#include <string.h>

namespace {

/* One argument found in a text: content runs from start up to end, where its
 * closing byte (a space or a quote) or the text's NUL stands. */
struct ArgumentSpan {
    const char* start; /* first byte of the content; for a quoted argument the byte after the quote */
    const char* end;   /* the closing byte, or the NUL that ended the text */
};

/* Finds the argument at or after cursor. Returns false when only spaces
 * remain; *cursor is then at the text's NUL. Otherwise fills *span and moves
 * *cursor past the argument's closing byte. */
bool NextArgument(const char** cursor, ArgumentSpan* span)
{
    const char* p = *cursor;
    while (*p == ' ')
        ++p;
    if (*p == '\0') {
        *cursor = p;
        return false;
    }
    const char closing = *p == '"' ? '"' : ' ';
    span->start = closing == '"' ? p + 1 : p;
    span->end = strchrnul(span->start, closing);
    *cursor = *span->end != '\0' ? span->end + 1 : span->end;
    return true;
}

/* Terminates every argument of buffer in place and returns their number. */
int CountingPass(char* buffer)
{
    const char* cursor = buffer;
    int count = 0;
    for (;;) {
        const char* gap = cursor;
        ArgumentSpan span;
        const bool found = NextArgument(&cursor, &span);
        /* The spaces before the argument, and its opening quote, become NUL. */
        const char* gapEnd = found ? span.start : cursor;
        memset(buffer + (gap - buffer), 0, static_cast<size_t>(gapEnd - gap));
        if (!found)
            return count;
        buffer[span.end - buffer] = '\0';
        ++count;
    }
}

/* Points the count entries of vector at the arguments of the text buffer,
 * reading their places from the unsplit commandText. */
void CollectingPass(const char* commandText, char* buffer, int count, char** vector)
{
    const char* cursor = commandText;
    ArgumentSpan span;
    for (int i = 0; i < count && NextArgument(&cursor, &span); ++i)
        vector[i] = buffer + (span.start - commandText);
}

} // namespace

char* SplitArguments(const char* commandText, int* count, char*** vector)
{
    const int length = lstrlenA(commandText);
    char* buffer = static_cast<char*>(
        HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, static_cast<size_t>(length) + 1));
    if (buffer == nullptr)
        return nullptr;
    lstrcpyA(buffer, commandText);

    *count = CountingPass(buffer);
    *vector = nullptr;
    if (*count < 1)
        return buffer;
    *vector = static_cast<char**>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY,
                                            static_cast<size_t>(*count) * sizeof(char*)));
    if (*vector != nullptr)
        CollectingPass(commandText, buffer, *count, *vector);
    return buffer;
}
