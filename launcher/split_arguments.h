/* split_arguments.h: turns a command text into an argument count and vector.
 *
 * Only the space separates arguments. A double quote that begins an argument
 * quotes it up to the next double quote or the end of the text; anywhere else
 * it is an ordinary byte. The text is copied into one zero-filled heap block,
 * the text buffer, and split there in place: separators and quotes become NUL.
 * A second block, the vector, holds count pointers into the text buffer, with
 * no null entry after them. An empty quoted argument ("" or a lone " at the
 * end) is an empty text. */
#ifndef SPLIT_ARGUMENTS_H
#define SPLIT_ARGUMENTS_H

/* Splits commandText. Returns the text buffer, or null when it cannot be taken
 * (then nothing else is set). Otherwise *count receives the number of
 * arguments and *vector the vector, or null when the count is 0 or the vector
 * cannot be taken. The caller frees the vector, then the text buffer, with
 * HeapFree on the process heap. */
char* SplitArguments(const char* commandText, int* count, char*** vector);

/* The ways a text can be split. Every way gives the same result; the byte loop
 * runs everywhere, and the vector ways where the build and the processor have
 * the vector unit. SplitArguments takes the fastest that runs. */
enum SplitPath { SplitByteLoop, SplitAvx2, SplitAvx512, SplitPathCount };

/* Whether path runs in this build on this processor. */
bool SplitPathRuns(SplitPath path);

/* SplitArguments by the given path, which must run. */
char* SplitArgumentsBy(SplitPath path, const char* commandText, int* count, char*** vector);

/* ---- The vector paths: split_vector.cpp ------------------------------------
 * The counting and collecting passes, 64 bytes at a time with a vector unit
 * (x86-64 with AVX2 or AVX-512). Where the build or the processor lacks the
 * unit, no vector path runs and the byte loop does the work. */

/* Whether the vector path runs in this build on this processor. */
bool VectorPathRuns(SplitPath path);

/* The counting pass over the length bytes of text, which buffer holds as a
 * copy: writes a NUL into buffer wherever splitting puts one and returns the
 * number of arguments. path must run. */
int CountArgumentsVector(SplitPath path, const char* text, int length, char* buffer);

/* The collecting pass: fills the count entries of vector with the places in
 * buffer where the arguments of text begin. count is what the counting pass
 * gave for the same text. path must run. */
void CollectArgumentsVector(SplitPath path, const char* text, int length, char* buffer, char** vector,
                            int count);

#endif
