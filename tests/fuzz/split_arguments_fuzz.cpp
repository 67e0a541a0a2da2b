/* split_arguments_fuzz.cpp: libFuzzer target for SplitArguments.
 *
 * Every input is taken as a command text (up to its first NUL) and split by
 * every path that runs here (the byte loop and each vector width), three times
 * each: with a working heap, with the text buffer refused, and with the
 * vector refused. Each result is held against a plain model of the splitting
 * rules below, written one byte at a time, and against the counting heap,
 * which stands in for the platform's (a link seam) and records every block. */
#include "counting_heap.h"
#include "fuzz_check.h"
#include "platform.h"
#include "split_arguments.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

/* ---- The model ------------------------------------------------------------ */

/* One argument of the model: its bytes lie at [start, end) of the buffer. */
struct Argument {
    size_t start;
    size_t end;
};

struct Model {
    std::string buffer;              /* the text buffer after splitting, its NUL included */
    std::vector<Argument> arguments; /* in the order of the text */
};

/* Splits text one byte at a time, as the rules say: spaces before an argument
 * become NUL; a quote that begins an argument becomes NUL and the argument
 * runs to the next quote, which becomes NUL too, or to the end; any other
 * argument runs to the next space, which becomes NUL, or to the end. */
Model Split(const std::string& text)
{
    Model model{text + '\0', {}};
    std::string& b = model.buffer;
    size_t at = 0;
    for (;;) {
        while (b[at] == ' ')
            b[at++] = '\0';
        if (b[at] == '\0')
            return model;
        char closing = ' ';
        if (b[at] == '"') {
            b[at++] = '\0';
            closing = '"';
        }
        const size_t start = at;
        while (b[at] != closing && b[at] != '\0')
            ++at;
        model.arguments.push_back({start, at});
        if (b[at] == closing)
            b[at++] = '\0';
    }
}

/* ---- The checks ----------------------------------------------------------- */

/* Where argument k's entry may point: exactly at its first byte; an empty
 * argument has none, and its entry must point at a NUL that lies between the
 * argument before and the argument after. */
void CheckEntry(const Model& model, size_t k, const char* buffer, const char* entry)
{
    const size_t size = model.buffer.size();
    Check(entry >= buffer && entry < buffer + size, "an entry points outside the text buffer");
    const size_t at = static_cast<size_t>(entry - buffer);
    const Argument& argument = model.arguments[k];
    if (argument.end > argument.start) {
        Check(at == argument.start, "an entry is not at its argument's first byte");
        return;
    }
    const size_t earliest = k == 0 ? 0 : model.arguments[k - 1].end;
    const size_t latest = k + 1 < model.arguments.size() ? model.arguments[k + 1].start : size - 1;
    Check(at >= earliest && at <= latest, "an empty argument's entry is out of order");
    Check(*entry == '\0', "an empty argument's entry is not an empty text");
}

/* What every split asks of the heap: at most two blocks, each zero-filled,
 * and nothing done to a block that is not its own. */
void CheckHeapUse()
{
    Check(countingHeap.requests.size() <= 2, "more than two blocks for one command");
    for (const HeapRequest& request : countingHeap.requests)
        Check(request.flags == HEAP_ZERO_MEMORY, "HeapAlloc without the zero-fill flag alone");
    Check(countingHeap.misuses.empty(), "a block freed twice, or of another heap, or with flags");
}

/* A working heap: the count, the blocks, the buffer byte for byte and every
 * entry agree with the model, and both blocks go back. */
void CheckSplit(SplitPath path, const std::string& text, const Model& model, std::vector<size_t>* entries)
{
    ResetCountingHeap();
    int count = -7;
    char** vector = reinterpret_cast<char**>(&count);
    char* buffer = SplitArgumentsBy(path, text.c_str(), &count, &vector);
    Check(buffer != nullptr, "no text buffer from a working heap");
    const std::vector<HeapRequest>& requests = countingHeap.requests;
    Check(buffer == requests[0].block && requests[0].bytes == text.size() + 1,
          "the text buffer is not the first block, of length + 1 bytes");
    Check(memcmp(buffer, model.buffer.data(), model.buffer.size()) == 0,
          "the text buffer differs from the model");
    Check(count >= 0 && static_cast<size_t>(count) == model.arguments.size(), "wrong count");
    if (count == 0) {
        Check(vector == nullptr && requests.size() == 1, "a vector for no argument");
    } else {
        Check(vector != nullptr && requests.size() == 2 && vector == requests[1].block &&
                  requests[1].bytes == static_cast<size_t>(count) * sizeof(char*),
              "the vector is not the second block, of count words");
        for (int k = 0; k < count; ++k) {
            CheckEntry(model, static_cast<size_t>(k), buffer, vector[k]);
            entries->push_back(static_cast<size_t>(vector[k] - buffer));
        }
    }
    HeapFree(GetProcessHeap(), 0, vector);
    HeapFree(GetProcessHeap(), 0, buffer);
    Check(countingHeap.live.empty(), "a block is left after both are freed");
    CheckHeapUse();
}

/* The text buffer refused: nothing comes back, nothing more is taken. */
void CheckNoBuffer(SplitPath path, const std::string& text)
{
    ResetCountingHeap(1);
    int count = -7;
    char** vector = nullptr;
    Check(SplitArgumentsBy(path, text.c_str(), &count, &vector) == nullptr, "a buffer from a refusing heap");
    Check(countingHeap.requests.size() == 1 && countingHeap.live.empty(),
          "blocks taken after the buffer was refused");
    CheckHeapUse();
}

/* The vector refused: the buffer and the count still come back. */
void CheckNoVector(SplitPath path, const std::string& text, const Model& model)
{
    ResetCountingHeap(2);
    int count = -7;
    char** vector = reinterpret_cast<char**>(&count);
    char* buffer = SplitArgumentsBy(path, text.c_str(), &count, &vector);
    Check(buffer != nullptr && buffer == countingHeap.requests[0].block,
          "no text buffer when only the vector was refused");
    Check(count >= 0 && static_cast<size_t>(count) == model.arguments.size(), "wrong count without a vector");
    Check(vector == nullptr, "a vector from a refusing heap");
    HeapFree(GetProcessHeap(), 0, buffer);
    Check(countingHeap.live.empty(), "a block is left when the vector was refused");
    CheckHeapUse();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    /* The command text ends at the input's first NUL, as the host's would. */
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string text(input.c_str());
    const Model model = Split(text);

    /* Every path gives the byte loop's entries, even where the model leaves
     * an empty argument's entry free to lie anywhere among NULs. */
    std::vector<size_t> byteLoopEntries;
    for (int path = 0; path < SplitPathCount; ++path) {
        const SplitPath way = static_cast<SplitPath>(path);
        if (!SplitPathRuns(way))
            continue;
        std::vector<size_t> entries;
        CheckSplit(way, text, model, &entries);
        if (way == SplitByteLoop)
            byteLoopEntries = entries;
        else
            Check(entries == byteLoopEntries, "a vector path's entries differ from the byte loop's");
        Check(text == input.c_str(), "the command text was written");
        CheckNoBuffer(way, text);
        if (!model.arguments.empty())
            CheckNoVector(way, text, model);
    }
    /* The one a launcher takes. */
    std::vector<size_t> entries;
    ResetCountingHeap();
    int count = -7;
    char** vector = nullptr;
    char* buffer = SplitArguments(text.c_str(), &count, &vector);
    Check(buffer != nullptr && static_cast<size_t>(count) == model.arguments.size(), "SplitArguments differs");
    for (int k = 0; vector != nullptr && k < count; ++k)
        entries.push_back(static_cast<size_t>(vector[k] - buffer));
    Check(entries == byteLoopEntries, "SplitArguments' entries differ from the byte loop's");
    HeapFree(GetProcessHeap(), 0, vector);
    HeapFree(GetProcessHeap(), 0, buffer);
    return 0;
}
