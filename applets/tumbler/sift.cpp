/* sift.cpp: the accepted set, the scalar sift and the choice of sift path.
 *
 * The scalar sift looks every candidate up in the set and puts the answer in
 * its bit of the mask: no branch on a random byte, and no answer waits for
 * the one before, so the lookups run side by side. */
#include "sift.h"

#include "sift_vector.h"

void AcceptSet(AcceptedSet* set, const AcceptedSet& more)
{
    for (int half = 0; half < 2; ++half)
        for (int low = 0; low < 16; ++low)
            set->Rows[half][low] = static_cast<uint8_t>(set->Rows[half][low] | more.Rows[half][low]);
}

void AcceptByte(AcceptedSet* set, unsigned char v)
{
    set->Rows[v >> 7][v & 15] = static_cast<uint8_t>(set->Rows[v >> 7][v & 15] | 1u << ((v >> 4) & 7));
}

bool Accepts(const AcceptedSet* set, unsigned char v) { return (set->Rows[v >> 7][v & 15] >> ((v >> 4) & 7)) & 1; }

bool SiftPathRuns(SiftPath path) { return path == SiftScalar || VectorSiftRuns(path); }

SiftPath FastestSiftPath()
{
    if (VectorSiftRuns(SiftAvx512))
        return SiftAvx512;
    return VectorSiftRuns(SiftAvx2) ? SiftAvx2 : SiftScalar;
}

uint64_t SiftBlock(SiftPath path, const AcceptedSet* set, const unsigned char* block)
{
    if (path != SiftScalar)
        return SiftBlockVector(path, set, block);
    uint64_t accepted = 0;
    for (uint32_t i = 0; i < SiftBlockSize; ++i)
        accepted |= uint64_t{Accepts(set, block[i])} << i;
    return accepted;
}
