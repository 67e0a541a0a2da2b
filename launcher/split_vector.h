/* split_vector.h: the counting and collecting passes of SplitArguments, 64
 * bytes at a time with a vector unit (x86-64 with AVX2 or AVX-512). Where the
 * build or the processor lacks the unit, no vector path runs and the byte loop
 * of split_arguments.cpp does the work. */
#ifndef SPLIT_VECTOR_H
#define SPLIT_VECTOR_H

#include "split_arguments.h"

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
