/* sift_test.cpp: every sift path finds exactly the candidates the accepted
 * set holds, over blocks that hold every byte value in every place, and the
 * places of a sift's mask are listed in order. */
#include "sift.h"

#include "tests/running_paths.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

namespace {

/* An accepted set and the same set as a flag per byte value, made from the
 * same list of values. */
struct Choice {
    const char* name;
    std::vector<int> values;
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

std::vector<Choice> Choices()
{
    std::vector<int> letters = Range('A', 'Z');
    for (int v : Range('a', 'z'))
        letters.push_back(v);
    for (int v : Range('0', '9'))
        letters.push_back(v);
    /* One value from each row and bit of the table: the two halves, the
     * nibbles at their ends. */
    const std::vector<int> edges = {1, 0x0F, 0x10, 0x7F, 0x80, 0x8F, 0xF0, 0xFF};
    return {
        {"letters and digits", letters},
        {"digits", Range('0', '9')},
        {"one value 0x80", {0x80}},
        {"one value 0xFF", {0xFF}},
        {"edges of the table", edges},
        {"every value but 0", Range(1, 255)},
        {"nothing", {}},
    };
}

TEST(Sift, EveryPathFindsExactlyTheAcceptedCandidates)
{
    /* Block s holds s, s + 4, s + 8 and so on: over the 256 blocks every
     * value stands in every place. Random blocks mix them. */
    std::vector<std::vector<unsigned char>> blocks;
    for (int shift = 0; shift < 256; ++shift) {
        std::vector<unsigned char> block(SiftBlockSize);
        for (uint32_t i = 0; i < SiftBlockSize; ++i)
            block[i] = static_cast<unsigned char>(shift + i * 4);
        blocks.push_back(block);
    }
    std::mt19937 random(12345);
    for (int n = 0; n < 200; ++n) {
        std::vector<unsigned char> block(SiftBlockSize);
        for (unsigned char& byte : block)
            byte = static_cast<unsigned char>(random());
        blocks.push_back(block);
    }

    for (const Choice& choice : Choices()) {
        SCOPED_TRACE(choice.name);
        AcceptedSet set{};
        bool flags[256] = {};
        for (int v : choice.values) {
            AcceptByte(&set, static_cast<unsigned char>(v));
            flags[v] = true;
        }
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(Accepts(&set, static_cast<unsigned char>(v)), flags[v]) << "value " << v;
        for (SiftPath path : RunningPaths(SiftPathCount, SiftPathRuns)) {
            SCOPED_TRACE("path " + std::to_string(path));
            for (const std::vector<unsigned char>& block : blocks) {
                uint64_t expected = 0;
                for (uint32_t i = 0; i < SiftBlockSize; ++i)
                    expected |= uint64_t{flags[block[i]]} << i;
                ASSERT_EQ(SiftBy(path)(&set, block.data()), expected) << "block from " << int{block[0]};
            }
        }
    }
}

TEST(ListPlaces, ListsTheOneBitsInOrderWithinABlocksPlaces)
{
    std::mt19937_64 random(777);
    std::vector<uint64_t> masks = {0, ~uint64_t{0}, 1, uint64_t{1} << 63, 0x80, 0x100, 0x5555555555555555,
                                   0xFF000000000000FF};
    for (int n = 0; n < 100; ++n)
        masks.push_back(random() & random()); /* about 16 bits, as with letters and digits */
    for (uint32_t base : {0u, 64u, 192u}) {
        for (uint64_t mask : masks) {
            SCOPED_TRACE("mask " + std::to_string(mask) + " from " + std::to_string(base));
            std::vector<uint8_t> expected;
            for (uint32_t i = 0; i < 64; ++i)
                if (mask >> i & 1)
                    expected.push_back(static_cast<uint8_t>(base + i));
            uint8_t places[SiftBlockSize + 1];
            memset(places, 0xEE, sizeof places);
            const uint32_t found = ListPlaces(mask, base, places);
            ASSERT_EQ(std::vector<uint8_t>(places, places + found), expected);
            EXPECT_EQ(places[SiftBlockSize], 0xEE) << "a write past the block's places";
        }
    }
}

TEST(AcceptedSet, RangesAndSetsJoinAsTheirValues)
{
    constexpr AcceptedSet digits = RangeSet('0', '9');
    AcceptedSet set{};
    AcceptSet(&set, digits);
    AcceptSet(&set, RangeSet(0xF8, 0xFF));
    AcceptByte(&set, 'q');
    for (int v = 0; v < 256; ++v) {
        const bool wanted = (v >= '0' && v <= '9') || v >= 0xF8 || v == 'q';
        EXPECT_EQ(Accepts(&set, static_cast<unsigned char>(v)), wanted) << "value " << v;
    }
}

} // namespace
