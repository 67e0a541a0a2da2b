/* split_arguments.cpp: the two passes that split a command text in place.
 *
 * The counting pass walks the text buffer, overwrites every separating space
 * and every quote of a quoted argument with NUL, and counts the arguments. The
 * collecting pass then fills the vector. It walks the caller's command text,
 * which still holds the spaces and quotes, and points each entry at the same
 * offset in the text buffer: after the counting pass an empty quoted argument
 * is only NULs among NULs, and the unchanged text is what tells where it lies.
 * Both passes are one walk, WalkArguments, so they agree on every count.
 *
 * An argument's closing byte is found with memchr over the known rest of the
 * text, or byte by byte when that rest is short. Each argument's search waits
 * on the one before, so that chain is what a split costs: the C library's
 * vectorised search shortens it, a search bounded by the length needs no
 * compare against the NUL, and the walk steps past the closing byte without
 * reading it back.
 *
 * This byte loop runs everywhere and is the reference. Where the processor
 * has a vector unit, split_vector.cpp does both passes 64 bytes at a time
 * with the same result. */
#include "split_arguments.h"

#include "platform.h"

#include <string.h>

namespace {

/* Under this many bytes the rest of a text is searched here, byte by byte:
 * the C library's vectorised search costs more to start than it saves on a
 * short rest, and most commands are short. */
constexpr ptrdiff_t ShortRest = 16;

/* The first byte from p up to stop that is closing, or null. */
const char* FindClosing(const char* p, const char* stop, char closing)
{
    if (stop - p >= ShortRest)
        return static_cast<const char*>(memchr(p, closing, static_cast<size_t>(stop - p)));
    for (; p != stop; ++p) {
        if (*p == closing)
            return p;
    }
    return nullptr;
}

/* Walks the length bytes of text (which ends in a NUL at text[length]) one
 * argument at a time and returns how many it found, stopping at limit.
 *
 * With a null vector this is the counting pass: text is buffer itself, and
 * each space before an argument, each opening quote and each closing byte
 * becomes NUL behind the walk, which reads only bytes not yet written. With a
 * vector it is the collecting pass: text is the unsplit command text, and
 * entry k receives the place in buffer where argument k begins. */
int WalkArguments(const char* text, int length, char* buffer, char** vector, int limit)
{
    const bool counting = vector == nullptr;
    const char* p = text;
    const char* const stop = text + length;
    int count = 0;
    for (;;) {
        while (*p == ' ') {
            if (counting)
                buffer[p - text] = '\0';
            ++p;
        }
        if (p == stop || count == limit)
            return count;
        /* A quote opens a quoted argument only here, at the argument's first byte. */
        char closing = ' ';
        if (*p == '"') {
            if (counting)
                buffer[p - text] = '\0';
            ++p;
            closing = '"';
        }
        if (!counting)
            vector[count] = buffer + (p - text);
        ++count;
        const char* end = FindClosing(p, stop, closing);
        if (end == nullptr)
            return count;
        if (counting)
            buffer[end - text] = '\0';
        p = end + 1;
    }
}

/* The fastest path that runs here, chosen once when the module is loaded. */
SplitPath FastestSplitPath()
{
    if (VectorPathRuns(SplitAvx512))
        return SplitAvx512;
    return VectorPathRuns(SplitAvx2) ? SplitAvx2 : SplitByteLoop;
}

const SplitPath fastestPath = FastestSplitPath();

/* A text shorter than one block of the vector paths, as most commands are,
 * costs the byte loop fewer instructions than a block. */
constexpr int ShortText = 64;

/* SplitArguments by path, for the command text of length bytes. */
char* SplitMeasured(SplitPath path, const char* commandText, int length, int* count, char*** vector)
{
    char* buffer = static_cast<char*>(
        HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, static_cast<size_t>(length) + 1));
    if (buffer == nullptr)
        return nullptr;
    lstrcpyA(buffer, commandText);

    /* The counting pass: every argument terminated in place. */
    *count = path == SplitByteLoop ? WalkArguments(buffer, length, buffer, nullptr, -1)
                                   : CountArgumentsVector(path, commandText, length, buffer);
    *vector = nullptr;
    if (*count < 1)
        return buffer;
    *vector = static_cast<char**>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY,
                                            static_cast<size_t>(*count) * sizeof(char*)));
    /* The collecting pass: the vector filled from the unsplit text. */
    if (*vector != nullptr) {
        if (path == SplitByteLoop)
            WalkArguments(commandText, length, buffer, *vector, *count);
        else
            CollectArgumentsVector(path, commandText, length, buffer, *vector, *count);
    }
    return buffer;
}

} // namespace

bool SplitPathRuns(SplitPath path) { return path == SplitByteLoop || VectorPathRuns(path); }

char* SplitArgumentsBy(SplitPath path, const char* commandText, int* count, char*** vector)
{
    return SplitMeasured(path, commandText, lstrlenA(commandText), count, vector);
}

char* SplitArguments(const char* commandText, int* count, char*** vector)
{
    const int length = lstrlenA(commandText);
    return SplitMeasured(length < ShortText ? SplitByteLoop : fastestPath, commandText, length, count, vector);
}
