/* command_texts.h: deterministic command texts for the splitting benchmarks.
 *
 * A text mixes words of 1 to 12 characters, double spaces and double-quoted
 * spans of one to four words, so that the splitter meets every kind of
 * argument in an irregular order. Every byte is printable ASCII other than
 * the backslash, the single quote and '#', and every quote is closed before a
 * space, so a shell-style parser splits the texts into the same arguments. */
#ifndef BENCH_COMMAND_TEXTS_H
#define BENCH_COMMAND_TEXTS_H

#include <cstddef>
#include <string>
#include <vector>

/* Different texts of exactly size bytes each, together at least totalBytes
 * (and at least two texts), the same on every call with the same sizes. */
std::vector<std::string> MakeCommandTexts(size_t size, size_t totalBytes);

#endif
