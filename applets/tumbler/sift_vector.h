/* sift_vector.h: the sift of sift.h with a vector unit (x86-64 with AVX2 or
 * AVX-512). Where the build or the processor lacks the unit, no vector path
 * runs and the scalar sift does the work. */
#ifndef TUMBLER_SIFT_VECTOR_H
#define TUMBLER_SIFT_VECTOR_H

#include "sift.h"

/* Whether the vector path runs in this build on this processor. */
bool VectorSiftRuns(SiftPath path);

/* The sift of a vector path, which must run. */
SiftFunction VectorSift(SiftPath path);

#endif
