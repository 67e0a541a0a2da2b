/* sift.h: the set of byte values a password may take, and the sift that finds
 * which candidates of a 64-byte block of random bytes that set accepts.
 *
 * The sift answers with a bit mask, bit i for byte i, and ListPlaces turns
 * the mask into the places of the accepted candidates, in order: neither
 * branches on a random byte, which no branch predictor could learn. Every
 * sift path gives the same mask; the scalar path runs everywhere and is the
 * reference, the vector paths run where the build and the processor have the
 * vector unit. */
#ifndef TUMBLER_SIFT_H
#define TUMBLER_SIFT_H

#include <stdint.h>

/* How many candidates one sift looks at. */
constexpr uint32_t SiftBlockSize = 64;

/* The accepted byte values as a table a vector unit can look up 16 at a time:
 * value v is in the set when bit (v >> 4) & 7 of Rows[v >> 7][v & 15] is 1. */
struct AcceptedSet {
    uint8_t Rows[2][16];
};

/* Adds the value v to set. */
constexpr void AcceptByte(AcceptedSet* set, unsigned char v)
{
    set->Rows[v >> 7][v & 15] = static_cast<uint8_t>(set->Rows[v >> 7][v & 15] | 1u << ((v >> 4) & 7));
}

/* Whether set holds v. */
inline bool Accepts(const AcceptedSet* set, unsigned char v)
{
    return (set->Rows[v >> 7][v & 15] >> ((v >> 4) & 7)) & 1;
}

/* The set of the values first to last, made at compile time. */
constexpr AcceptedSet RangeSet(unsigned char first, unsigned char last)
{
    AcceptedSet set{};
    for (unsigned v = first; v <= last; ++v)
        AcceptByte(&set, static_cast<unsigned char>(v));
    return set;
}

/* Adds every value of more to set. */
void AcceptSet(AcceptedSet* set, const AcceptedSet& more);

/* The ways a block can be sifted: every one gives the same mask. */
enum SiftPath { SiftScalar, SiftAvx2, SiftAvx512, SiftPathCount };

/* Whether path runs in this build on this processor. */
bool SiftPathRuns(SiftPath path);

/* The fastest path that runs here. */
SiftPath FastestSiftPath();

/* A sift: bit i of the result is 1 when set accepts block[i], for the
 * SiftBlockSize bytes of block. */
typedef uint64_t (*SiftFunction)(const AcceptedSet* set, const unsigned char* block);

/* The sift of path, which must run. */
SiftFunction SiftBy(SiftPath path);

/* Writes base + i for every bit i that is 1 in accepted, in order, into
 * places, and returns how many. places must hold SiftBlockSize entries: those
 * past the listed ones may be overwritten. base + 63 must fit in a byte. */
uint32_t ListPlaces(uint64_t accepted, uint32_t base, uint8_t* places);

/* ---- The vector paths: sift_vector.cpp -------------------------------------
 * The sift with a vector unit (x86-64 with AVX2 or AVX-512). Where the build
 * or the processor lacks the unit, no vector path runs and the scalar sift
 * does the work. */

/* Whether the vector path runs in this build on this processor. */
bool VectorSiftRuns(SiftPath path);

/* The sift of a vector path, which must run. */
SiftFunction VectorSift(SiftPath path);

#endif
