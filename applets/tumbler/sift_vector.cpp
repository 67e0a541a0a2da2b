/* sift_vector.cpp: the sift of a 64-byte block with AVX2 or AVX-512, giving
 * exactly what the scalar sift gives.
 *
 * A byte shuffle is a lookup of 16 entries, indexed by each byte's low
 * nibble, and answers 0 for a byte whose top bit is set. So each candidate v
 * looks up its row twice: in Rows[0] as it is (0 when v >= 0x80) and in
 * Rows[1] with its top bit flipped (0 when v < 0x80); the OR of the two is
 * its row. A third lookup, by v's high nibble, gives the bit 1 << ((v >> 4)
 * & 7) that stands for v in the row. v is accepted when row AND bit is not 0.
 * About ten vector instructions for 32 candidates (AVX2) or 64 (AVX-512),
 * and no branch on a candidate. */
#include "sift.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SIFT_VECTOR 1
#include <immintrin.h>
#endif

#ifdef SIFT_VECTOR

namespace {

#define AVX2_TARGET "avx2"
#define AVX512_TARGET "avx512f,avx512bw"

/* The bit of a row that stands for a candidate, by its high nibble. */
const uint8_t HighNibbleBits[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};

/* 16 bytes in every 128-bit lane, as each lane's shuffle looks them up. */
__attribute__((target(AVX2_TARGET))) __m256i EveryLaneAvx2(const uint8_t* table)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target(AVX2_TARGET))) uint32_t SiftHalfAvx2(const AcceptedSet* set, const unsigned char* half)
{
    const __m256i lowRows = EveryLaneAvx2(set->Rows[0]);
    const __m256i highRows = EveryLaneAvx2(set->Rows[1]);
    const __m256i bits = EveryLaneAvx2(HighNibbleBits);
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(half));
    const __m256i row = _mm256_or_si256(_mm256_shuffle_epi8(lowRows, bytes),
                                        _mm256_shuffle_epi8(highRows, _mm256_xor_si256(bytes, _mm256_set1_epi8(-128))));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(15));
    const __m256i bit = _mm256_shuffle_epi8(bits, high);
    /* The candidates whose bit is 0 in their row, inverted. */
    const __m256i refused = _mm256_cmpeq_epi8(_mm256_and_si256(row, bit), _mm256_setzero_si256());
    return ~static_cast<uint32_t>(_mm256_movemask_epi8(refused));
}

__attribute__((target(AVX2_TARGET))) uint64_t SiftBlockAvx2(const AcceptedSet* set, const unsigned char* block)
{
    return SiftHalfAvx2(set, block) | uint64_t{SiftHalfAvx2(set, block + 32)} << 32;
}

/* GCC 12 takes the undefined upper lanes inside its own broadcast intrinsic
 * for uninitialized values. */
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
__attribute__((target(AVX512_TARGET))) __m512i EveryLaneAvx512(const uint8_t* table)
{
    return _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target(AVX512_TARGET))) uint64_t SiftBlockAvx512(const AcceptedSet* set, const unsigned char* block)
{
    const __m512i lowRows = EveryLaneAvx512(set->Rows[0]);
    const __m512i highRows = EveryLaneAvx512(set->Rows[1]);
    const __m512i bits = EveryLaneAvx512(HighNibbleBits);
    const __m512i bytes = _mm512_loadu_si512(block);
    const __m512i row = _mm512_or_si512(_mm512_shuffle_epi8(lowRows, bytes),
                                        _mm512_shuffle_epi8(highRows, _mm512_xor_si512(bytes, _mm512_set1_epi8(-128))));
    const __m512i high = _mm512_and_si512(_mm512_srli_epi16(bytes, 4), _mm512_set1_epi8(15));
    return _mm512_test_epi8_mask(row, _mm512_shuffle_epi8(bits, high));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace

bool VectorSiftRuns(SiftPath path)
{
    __builtin_cpu_init();
    switch (path) {
    case SiftAvx2:
        return __builtin_cpu_supports("avx2");
    case SiftAvx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    default:
        return false;
    }
}

SiftFunction VectorSift(SiftPath path) { return path == SiftAvx512 ? SiftBlockAvx512 : SiftBlockAvx2; }

#else

bool VectorSiftRuns(SiftPath) { return false; }

SiftFunction VectorSift(SiftPath) { return nullptr; }

#endif
