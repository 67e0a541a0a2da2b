/* split_vector.cpp: the two passes of SplitArguments over 64-byte blocks, with
 * AVX2 or AVX-512 on x86-64, giving exactly what the byte loop gives.
 *
 * The vector unit turns a block into two bitmasks, bit i for byte i: spaces S
 * and quotes Q. Everything else is arithmetic on 64-bit words:
 *
 *   X = prefix XOR of Q, inverted when a quoted argument runs in from the
 *       block before. Bit i is 1 from an opening quote up to the byte before
 *       its closing quote: the quoted argument and its opening quote.
 *   opening quotes       O = Q & X
 *   separators           P = (S & ~X) | (Q & ~X)   spaces outside quotes and
 *                            closing quotes: after them no argument is open
 *   after a separator    A = (P << 1) | 1 when the block before left none open
 *   words                W = ~S & ~Q & ~X          bytes of unquoted arguments
 *   argument entries     E = (W & A) | (O << 1)    a word's first byte, or the
 *                            byte after an opening quote (a quote on bit 63
 *                            carries its entry to the next block's bit 0)
 *   NULs                 N = (S & ~X) | Q
 *
 * X treats every quote as a real one, which holds only while each opening
 * quote stands where an argument begins: O & ~A must be 0. A quote inside an
 * unquoted argument (a"b) breaks it, and such a block is walked a byte at a
 * time instead; it is rare in commands people type.
 *
 * A worked 16-byte block, byte 0 on the left (␣ a space):
 *
 *   text   a ␣ " b ␣ c " d ␣ " " ␣ e ␣ ␣ f
 *   S      0 1 0 0 1 0 0 0 1 0 0 1 0 1 1 0
 *   Q      0 0 1 0 0 0 1 0 0 1 1 0 0 0 0 0
 *   X      0 0 1 1 1 1 0 0 0 1 0 0 0 0 0 0
 *   O      0 0 1 0 0 0 0 0 0 1 0 0 0 0 0 0
 *   P      0 1 0 0 0 0 1 0 1 0 1 1 0 1 1 0
 *   A      1 0 1 0 0 0 0 1 0 1 0 1 1 0 1 1
 *   W      1 0 0 0 0 0 0 1 0 0 0 0 1 0 0 1
 *   E      1 0 0 1 0 0 0 1 0 0 1 0 1 0 0 1
 *   N      0 1 1 0 0 0 1 0 1 1 1 1 0 1 1 0
 *
 * Six arguments: a, "b c" (entry 3), d (right after the closing quote), the
 * empty "" (entry 10, on its closing quote's NUL), e and f. The space at 4
 * lies inside quotes and stays. The count is the number of bits in E, and the
 * collecting pass turns E's bits into entries; both passes walk the same
 * blocks the same way, so they agree on every count.
 *
 * Text is taken 16 blocks at a time: the vector unit classifies them, the
 * arithmetic marks them, and the vector unit writes their NULs (counting) or
 * turns their entry bits into entries (collecting). The text's last bytes,
 * under 64, are loaded without reading past the text's NUL. */
#include "split_arguments.h"

#include <stdint.h>
#include <string.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SPLIT_VECTOR 1
#include <immintrin.h>
#endif

#ifdef SPLIT_VECTOR

namespace {

constexpr int BlockSize = 64;
constexpr int ChunkBlocks = 16;
constexpr uint64_t AllBits = ~uint64_t{0};

/* The processor features that the arithmetic on masks is built for; every
 * processor with AVX2 has them. AVX-512 here also means its byte compress
 * (VBMI2), which turns a block's entry bits into entries. */
#define MASK_TARGET "popcnt,bmi,bmi2,pclmul"
#define AVX2_TARGET "avx2,popcnt,bmi,bmi2,pclmul"
#define AVX512_TARGET "avx512f,avx512bw,avx512vbmi2,popcnt,bmi,bmi2,pclmul"

/* One block as the vector unit sees it. */
struct BlockMasks {
    uint64_t spaces;
    uint64_t quotes;
};

/* What one block leaves to the next. */
struct WalkState {
    uint64_t inQuote;        /* all ones when a quoted argument runs on into the next block */
    uint64_t afterSeparator; /* 1 when no argument is open at the block's end */
    uint64_t pendingEntry;   /* 1 when a quote opened on the block's last byte: its entry is the next byte */
};

/* What splitting does to one block: where arguments begin, and which bytes
 * become NUL. */
struct BlockMarks {
    uint64_t entries;
    uint64_t nuls;
};

/* ---- The vector units ------------------------------------------------------ */

__attribute__((target(AVX2_TARGET))) uint32_t MatchAvx2(__m256i bytes, char c)
{
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c))));
}

__attribute__((target(AVX2_TARGET))) void ClassifyAvx2(const char* text, int blocks, BlockMasks* masks)
{
    for (int b = 0; b < blocks; ++b) {
        const char* block = text + b * BlockSize;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        masks[b].spaces = MatchAvx2(low, ' ') | uint64_t{MatchAvx2(high, ' ')} << 32;
        masks[b].quotes = MatchAvx2(low, '"') | uint64_t{MatchAvx2(high, '"')} << 32;
    }
}

/* 32 bytes of text with a NUL wherever bits has a 1. */
__attribute__((target(AVX2_TARGET))) __m256i ClearedAvx2(const char* text, uint32_t bits)
{
    /* Byte j of the spread word gets byte j / 8 of bits; the AND picks bit j % 8. */
    const __m256i spread = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(bits)),
        _mm256_setr_epi64x(0, 0x0101010101010101, 0x0202020202020202, 0x0303030303030303));
    const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201));
    const __m256i clear = _mm256_cmpeq_epi8(_mm256_and_si256(spread, select), select);
    return _mm256_andnot_si256(clear, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text)));
}

__attribute__((target(AVX2_TARGET))) void ClearAvx2(char* buffer, const char* text, const uint64_t* nuls, int blocks)
{
    for (int b = 0; b < blocks; ++b) {
        const int at = b * BlockSize;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(buffer + at),
                            ClearedAvx2(text + at, static_cast<uint32_t>(nuls[b])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(buffer + at + 32),
                            ClearedAvx2(text + at + 32, static_cast<uint32_t>(nuls[b] >> 32)));
    }
}

__attribute__((target(AVX512_TARGET))) void ClassifyAvx512(const char* text, int blocks, BlockMasks* masks)
{
    const __m512i space = _mm512_set1_epi8(' ');
    const __m512i quote = _mm512_set1_epi8('"');
    for (int b = 0; b < blocks; ++b) {
        const __m512i block = _mm512_loadu_si512(text + b * BlockSize);
        masks[b].spaces = _mm512_cmpeq_epi8_mask(block, space);
        masks[b].quotes = _mm512_cmpeq_epi8_mask(block, quote);
    }
}

/* The buffer already holds the text: only the NULs are written. */
__attribute__((target(AVX512_TARGET))) void ClearAvx512(char* buffer, const char* /* text */, const uint64_t* nuls,
                                                        int blocks)
{
    for (int b = 0; b < blocks; ++b)
        _mm512_mask_storeu_epi8(buffer + b * BlockSize, nuls[b], _mm512_setzero_si512());
}

/* Writes the entries of blocks blocks, whose entry bits are entries and whose
 * first bytes are at base, into vector from entry count, which has capacity
 * entries; returns the new count. Where there is room, a block's first 16
 * entries are written without a test each: the few written past the block's
 * last are overwritten by the blocks after it. */
__attribute__((target(AVX2_TARGET))) int EmitAvx2(char** vector, int count, int capacity, char* base,
                                                  const uint64_t* entries, int blocks)
{
    for (int b = 0; b < blocks; ++b) {
        uint64_t bits = entries[b];
        const int n = __builtin_popcountll(bits);
        char* const block = base + b * BlockSize;
        char** out = vector + count;
        if (capacity - count >= 16 && n <= 16) {
            for (int k = 0; k < 16; ++k) {
                out[k] = block + _tzcnt_u64(bits);
                bits = _blsr_u64(bits);
            }
        } else {
            for (int k = 0; k < n; ++k) {
                out[k] = block + _tzcnt_u64(bits);
                bits = _blsr_u64(bits);
            }
        }
        count += n;
    }
    return count;
}

/* GCC 12 takes the undefined upper lanes inside its own cast and widening
 * intrinsics for uninitialized values. */
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target(AVX512_TARGET))) int EmitAvx512(char** vector, int count, int capacity, char* base,
                                                      const uint64_t* entries, int blocks)
{
    static const unsigned char byteIndices[BlockSize] = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
        44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
    const __m512i indices = _mm512_loadu_si512(byteIndices);
    for (int b = 0; b < blocks; ++b) {
        const int n = __builtin_popcountll(entries[b]);
        /* The offsets of the block's entries, packed at the start. */
        const __m512i packed = _mm512_maskz_compress_epi8(entries[b], indices);
        const __m512i block = _mm512_set1_epi64(reinterpret_cast<long long>(base + b * BlockSize));
        char** out = vector + count;
        if (capacity - count >= 16 && n <= 16) {
            const __m128i first = _mm512_castsi512_si128(packed);
            _mm512_storeu_si512(out, _mm512_add_epi64(_mm512_cvtepu8_epi64(first), block));
            _mm512_storeu_si512(out + 8, _mm512_add_epi64(_mm512_cvtepu8_epi64(_mm_srli_si128(first, 8)), block));
        } else {
            unsigned char offsets[BlockSize];
            _mm512_storeu_si512(offsets, packed);
            for (int k = 0; k < n; ++k)
                out[k] = base + b * BlockSize + offsets[k];
        }
        count += n;
    }
    return count;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int Emit(SplitPath path, char** vector, int count, int capacity, char* base, const uint64_t* entries, int blocks)
{
    if (path == SplitAvx512)
        return EmitAvx512(vector, count, capacity, base, entries, blocks);
    return EmitAvx2(vector, count, capacity, base, entries, blocks);
}

/* The masks of the text's last size bytes, under a block: AVX-512 loads only
 * them, the bytes past them read as zeros without touching memory; AVX2 has
 * no byte-masked load, so they are copied into a zeroed block first. */
__attribute__((target(AVX512_TARGET))) BlockMasks ClassifyLastAvx512(const char* text, int size)
{
    const __m512i block = _mm512_maskz_loadu_epi8((uint64_t{1} << size) - 1, text);
    return {_mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(' ')),
            _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('"'))};
}

BlockMasks ClassifyLast(SplitPath path, const char* text, int size)
{
    if (path == SplitAvx512)
        return ClassifyLastAvx512(text, size);
    char last[BlockSize] = {};
    memcpy(last, text, static_cast<size_t>(size));
    BlockMasks masks;
    ClassifyAvx2(last, 1, &masks);
    return masks;
}

void Classify(SplitPath path, const char* text, int blocks, BlockMasks* masks)
{
    if (path == SplitAvx512)
        ClassifyAvx512(text, blocks, masks);
    else
        ClassifyAvx2(text, blocks, masks);
}

void Clear(SplitPath path, char* buffer, const char* text, const uint64_t* nuls, int blocks)
{
    if (path == SplitAvx512)
        ClearAvx512(buffer, text, nuls, blocks);
    else
        ClearAvx2(buffer, text, nuls, blocks);
}

/* ---- The arithmetic on masks ----------------------------------------------- */

/* Bit i of the result is the XOR of bits 0 to i of m: m multiplied, without
 * carries, by a word of ones. */
__attribute__((target(MASK_TARGET))) inline __attribute__((always_inline)) uint64_t PrefixXor(uint64_t m)
{
    const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(m)),
                                                 _mm_set1_epi8(-1), 0);
    return static_cast<uint64_t>(_mm_cvtsi128_si64(product));
}

/* The bytes [0, size) of block, one at a time, for a block the masks cannot
 * decide: the splitting rules as a machine of three states. */
BlockMarks WalkBlockBytes(const char* block, int size, WalkState* state)
{
    enum { Between, InWord, InQuote } now = state->inQuote    ? InQuote
                                            : state->afterSeparator ? Between
                                                                    : InWord;
    BlockMarks marks{state->pendingEntry, 0};
    uint64_t pending = 0;
    for (int i = 0; i < size; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        const char c = block[i];
        if (now == Between) {
            if (c == ' ') {
                marks.nuls |= bit;
            } else if (c == '"') {
                marks.nuls |= bit;
                now = InQuote;
                if (i + 1 < BlockSize)
                    marks.entries |= bit << 1;
                else
                    pending = 1;
            } else {
                marks.entries |= bit;
                now = InWord;
            }
        } else if (c == (now == InWord ? ' ' : '"')) {
            marks.nuls |= bit;
            now = Between;
        }
    }
    state->inQuote = now == InQuote ? AllBits : 0;
    state->afterSeparator = now == Between;
    state->pendingEntry = pending;
    return marks;
}

/* Marks the block whose masks are m and whose bytes [0, size) are text (valid
 * has their bits), and moves state on past it. */
__attribute__((target(MASK_TARGET))) inline __attribute__((always_inline)) BlockMarks
MarkBlock(BlockMasks m, uint64_t valid, const char* block, int size, WalkState* state)
{
    const uint64_t inside = state->inQuote ^ PrefixXor(m.quotes);
    const uint64_t opening = m.quotes & inside;
    const uint64_t outsideSpaces = m.spaces & ~inside;
    const uint64_t separators = outsideSpaces | (m.quotes & ~inside);
    const uint64_t afterSeparator = separators << 1 | state->afterSeparator;
    if ((opening & ~afterSeparator) != 0) {
        /* A copy goes to the byte walk, so that the state itself never has
         * its address taken and stays in registers from block to block. */
        WalkState walked = *state;
        const BlockMarks marks = WalkBlockBytes(block, size, &walked);
        *state = walked;
        return marks;
    }
    const uint64_t words = valid & ~(m.spaces | m.quotes | inside);
    const BlockMarks marks{(words & afterSeparator) | opening << 1 | state->pendingEntry, outsideSpaces | m.quotes};
    state->inQuote = 0 - (inside >> 63);
    state->afterSeparator = separators >> 63;
    state->pendingEntry = opening >> 63;
    return marks;
}

/* Both passes: with a null vector the counting pass (returns the count and
 * writes the NULs), otherwise the collecting pass (fills capacity entries). */
__attribute__((target(MASK_TARGET))) int WalkBlocks(SplitPath path, const char* text, int length, char* buffer,
                                                     char** vector, int capacity)
{
    const bool counting = vector == nullptr;
    WalkState state{0, 1, 0};
    int count = 0;
    BlockMasks masks[ChunkBlocks];
    uint64_t marked[ChunkBlocks]; /* each block's NULs when counting, its entries when collecting */
    for (int at = 0; at < length;) {
        const int rest = length - at;
        if (rest < BlockSize) {
            const BlockMarks marks =
                MarkBlock(ClassifyLast(path, text + at, rest), (uint64_t{1} << rest) - 1, text + at, rest, &state);
            if (counting) {
                count += __builtin_popcountll(marks.entries);
                for (uint64_t bits = marks.nuls; bits != 0; bits = _blsr_u64(bits))
                    buffer[at + static_cast<int>(_tzcnt_u64(bits))] = '\0';
            } else {
                count = Emit(path, vector, count, capacity, buffer + at, &marks.entries, 1);
            }
            break;
        }
        const int blocks = rest / BlockSize < ChunkBlocks ? rest / BlockSize : ChunkBlocks;
        Classify(path, text + at, blocks, masks);
        for (int b = 0; b < blocks; ++b) {
                const BlockMarks marks = MarkBlock(masks[b], AllBits, text + at + b * BlockSize, BlockSize, &state);
            count += counting ? __builtin_popcountll(marks.entries) : 0;
            marked[b] = counting ? marks.nuls : marks.entries;
        }
        if (counting)
            Clear(path, buffer + at, text + at, marked, blocks);
        else
            count = Emit(path, vector, count, capacity, buffer + at, marked, blocks);
        at += blocks * BlockSize;
    }
    /* A quote on the text's last byte, ending a full block: its empty argument
     * points at the text's NUL. */
    if (state.pendingEntry != 0) {
        if (!counting)
            vector[count] = buffer + length;
        ++count;
    }
    return count;
}

} // namespace

bool VectorPathRuns(SplitPath path)
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("popcnt") || !__builtin_cpu_supports("bmi") || !__builtin_cpu_supports("bmi2") ||
        !__builtin_cpu_supports("pclmul"))
        return false;
    switch (path) {
    case SplitAvx2:
        return __builtin_cpu_supports("avx2");
    case SplitAvx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi2");
    default:
        return false;
    }
}

int CountArgumentsVector(SplitPath path, const char* text, int length, char* buffer)
{
    return WalkBlocks(path, text, length, buffer, nullptr, 0);
}

void CollectArgumentsVector(SplitPath path, const char* text, int length, char* buffer, char** vector, int count)
{
    WalkBlocks(path, text, length, buffer, vector, count);
}

#else

bool VectorPathRuns(SplitPath) { return false; }

int CountArgumentsVector(SplitPath, const char*, int, char*) { return 0; }

void CollectArgumentsVector(SplitPath, const char*, int, char*, char**, int) {}

#endif
