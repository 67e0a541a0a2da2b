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
 * arithmetic marks them, and in the counting pass the vector unit writes their
 * NULs. The text's last bytes, under 64, are copied into a zeroed block first,
 * so that nothing past the text's NUL is read. */
#include "split_vector.h"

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
 * processor with AVX2 has them. */
#define MASK_TARGET "popcnt,bmi,bmi2"
#define AVX2_TARGET "avx2,popcnt,bmi,bmi2"
#define AVX512_TARGET "avx512f,avx512bw,popcnt,bmi,bmi2"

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

/* Bit i of the result is the XOR of bits 0 to i of m. */
inline __attribute__((always_inline)) uint64_t PrefixXor(uint64_t m)
{
    m ^= m << 1;
    m ^= m << 2;
    m ^= m << 4;
    m ^= m << 8;
    m ^= m << 16;
    m ^= m << 32;
    return m;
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
inline __attribute__((always_inline)) BlockMarks MarkBlock(BlockMasks m, uint64_t valid, const char* block,
                                                           int size, WalkState* state)
{
    uint64_t inside = state->inQuote;
    if (m.quotes != 0)
        inside ^= PrefixXor(m.quotes);
    const uint64_t opening = m.quotes & inside;
    const uint64_t outsideSpaces = m.spaces & ~inside;
    const uint64_t separators = outsideSpaces | (m.quotes & ~inside);
    const uint64_t afterSeparator = separators << 1 | state->afterSeparator;
    if ((opening & ~afterSeparator) != 0)
        return WalkBlockBytes(block, size, state);
    const uint64_t words = valid & ~(m.spaces | m.quotes | inside);
    const BlockMarks marks{(words & afterSeparator) | opening << 1 | state->pendingEntry, outsideSpaces | m.quotes};
    state->inQuote = 0 - (inside >> 63);
    state->afterSeparator = separators >> 63;
    state->pendingEntry = opening >> 63;
    return marks;
}

/* Writes the entries of one block, at base, into vector from entry count,
 * which has capacity entries; returns the new count. Where there is room,
 * entries are written eight at a time without a test each: the few written
 * past the block's last are overwritten by the blocks after it. */
__attribute__((target(MASK_TARGET))) inline __attribute__((always_inline)) int
Emit(char** vector, int count, int capacity, char* base, uint64_t entries)
{
    const int n = __builtin_popcountll(entries);
    char** out = vector + count;
    if (capacity - count >= ((n + 7) & ~7)) {
        for (int k = 0; k < n; k += 8) {
            for (int j = 0; j < 8; ++j) {
                out[k + j] = base + _tzcnt_u64(entries);
                entries = _blsr_u64(entries);
            }
        }
    } else {
        for (int k = 0; k < n; ++k) {
            out[k] = base + _tzcnt_u64(entries);
            entries = _blsr_u64(entries);
        }
    }
    return count + n;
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
    uint64_t nuls[ChunkBlocks];
    for (int at = 0; at < length;) {
        const int rest = length - at;
        if (rest < BlockSize) {
            char last[BlockSize] = {};
            memcpy(last, text + at, static_cast<size_t>(rest));
            Classify(path, last, 1, masks);
            const BlockMarks marks = MarkBlock(masks[0], (uint64_t{1} << rest) - 1, last, rest, &state);
            if (counting) {
                count += __builtin_popcountll(marks.entries);
                for (uint64_t bits = marks.nuls; bits != 0; bits = _blsr_u64(bits))
                    buffer[at + static_cast<int>(_tzcnt_u64(bits))] = '\0';
            } else {
                count = Emit(vector, count, capacity, buffer + at, marks.entries);
            }
            break;
        }
        const int blocks = rest / BlockSize < ChunkBlocks ? rest / BlockSize : ChunkBlocks;
        Classify(path, text + at, blocks, masks);
        for (int b = 0; b < blocks; ++b) {
            const int offset = at + b * BlockSize;
            const BlockMarks marks = MarkBlock(masks[b], AllBits, text + offset, BlockSize, &state);
            if (counting) {
                count += __builtin_popcountll(marks.entries);
                nuls[b] = marks.nuls;
            } else {
                count = Emit(vector, count, capacity, buffer + offset, marks.entries);
            }
        }
        if (counting)
            Clear(path, buffer + at, text + at, nuls, blocks);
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
    if (!__builtin_cpu_supports("popcnt") || !__builtin_cpu_supports("bmi") || !__builtin_cpu_supports("bmi2"))
        return false;
    switch (path) {
    case SplitAvx2:
        return __builtin_cpu_supports("avx2");
    case SplitAvx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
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
