/* sift.cpp: the accepted set, the scalar sift and the choice of sift path.
 *
 * The scalar sift looks every candidate up in the set and puts the answer in
 * its bit of the mask: no branch on a random byte, and no answer waits for
 * the one before, so the lookups run side by side. Listing the places works
 * the same way, eight candidates a lookup. */
#include "sift.h"

#include <string.h>

namespace {

/* For each byte value m, the places of its 1 bits packed from the low byte
 * up, and how many there are: a mask is listed 8 bits at a time by one
 * lookup each. */
struct BytePlaces {
    uint64_t Places[256];
    uint8_t Counts[256];
};

constexpr BytePlaces MakeBytePlaces()
{
    BytePlaces table{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned n = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (m >> bit & 1)
                table.Places[m] |= uint64_t{bit} << (8 * n++);
        table.Counts[m] = static_cast<uint8_t>(n);
    }
    return table;
}

constexpr BytePlaces bytePlaces = MakeBytePlaces();

uint64_t SiftScalarBlock(const AcceptedSet* set, const unsigned char* block)
{
    uint64_t accepted = 0;
    for (uint32_t i = 0; i < SiftBlockSize; ++i)
        accepted |= uint64_t{Accepts(set, block[i])} << i;
    return accepted;
}

} // namespace

void AcceptSet(AcceptedSet* set, const AcceptedSet& more)
{
    for (int half = 0; half < 2; ++half)
        for (int low = 0; low < 16; ++low)
            set->Rows[half][low] = static_cast<uint8_t>(set->Rows[half][low] | more.Rows[half][low]);
}

bool SiftPathRuns(SiftPath path) { return path == SiftScalar || VectorSiftRuns(path); }

SiftPath FastestSiftPath()
{
    if (VectorSiftRuns(SiftAvx512))
        return SiftAvx512;
    return VectorSiftRuns(SiftAvx2) ? SiftAvx2 : SiftScalar;
}

SiftFunction SiftBy(SiftPath path) { return path == SiftScalar ? SiftScalarBlock : VectorSift(path); }

uint32_t ListPlaces(uint64_t accepted, uint32_t base, uint8_t* places)
{
    /* Each lookup writes eight places, of which the next one's overwrites
     * those past the byte's own; the lookup for bits 8k to 8k + 7 starts at
     * place 8k at the latest, so none writes past place 63. Adding base to a
     * byte never carries into the next, as base + 63 fits in a byte. */
    constexpr uint64_t EveryByte = 0x0101010101010101;
    uint32_t found = 0;
    for (uint32_t shift = 0; shift < SiftBlockSize; shift += 8) {
        const unsigned m = static_cast<unsigned>(accepted >> shift) & 0xFF;
        const uint64_t entry = bytePlaces.Places[m] + (base + shift) * EveryByte;
        memcpy(places + found, &entry, sizeof entry);
        found += bytePlaces.Counts[m];
    }
    return found;
}
