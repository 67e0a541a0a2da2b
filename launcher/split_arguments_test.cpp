/* split_arguments_test.cpp: SplitArguments over the whole table of command
 * texts, and its outcomes when the heap refuses a block. Linked with the
 * counting heap in place of the platform's. */
#include "launcher/split_arguments.h"

#include "tests/counting_heap.h"
#include "tests/running_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/* In `buffer`, '~' stands for a NUL byte. */
struct SplitCase {
    const char* text;
    std::vector<std::string> arguments;
    const char* buffer;
    std::vector<ptrdiff_t> offsets;
};

const SplitCase splitCases[] = {
    {"", {}, "~", {}},
    {" ", {}, "~~", {}},
    {"   ", {}, "~~~~", {}},
    {"prog", {"prog"}, "prog~", {0}},
    {"a b c", {"a", "b", "c"}, "a~b~c~", {0, 2, 4}},
    {"  a  b  ", {"a", "b"}, "~~a~~b~~~", {2, 5}},
    {"\"a b\" c", {"a b", "c"}, "~a b~~c~", {1, 6}},
    {"a \"b c\"d", {"a", "b c", "d"}, "a~~b c~d~", {0, 3, 7}},
    {"\"ab\"cd", {"ab", "cd"}, "~ab~cd~", {1, 4}},
    {"\"a\"\"b\"", {"a", "b"}, "~a~~b~~", {1, 4}},
    {"a\"b c", {"a\"b", "c"}, "a\"b~c~", {0, 4}},
    {"ab\"c d\"", {"ab\"c", "d\""}, "ab\"c~d\"~", {0, 5}},
    {"a\"\"b", {"a\"\"b"}, "a\"\"b~", {0}},
    {"\"ab cd", {"ab cd"}, "~ab cd~", {1}},
    {"x \" y \"", {"x", " y "}, "x~~ y ~~", {0, 3}},
    {"\"a b\"  \"c\"", {"a b", "c"}, "~a b~~~~c~~", {1, 8}},
    {"a\tb", {"a\tb"}, "a\tb~", {0}},
    {"a\t b", {"a\t", "b"}, "a\t~b~", {0, 3}},
    {"\t", {"\t"}, "\t~", {0}},
    {"  \"x y\"z w  ", {"x y", "z", "w"}, "~~~x y~z~w~~~", {3, 7, 9}},
    /* An empty quoted argument is an empty text, pointing at a NUL of the
     * buffer: the closing quote's, or the one that ends the text. */
    {"\"\"", {""}, "~~~", {1}},
    {"\"", {""}, "~~", {1}},
    {"a \"\"", {"a", ""}, "a~~~~", {0, 3}},
    {"\"\" a", {"", "a"}, "~~~a~", {1, 3}},
    {"a \"", {"a", ""}, "a~~~", {0, 3}},
    {"a \"\" b", {"a", "", "b"}, "a~~~~b~", {0, 3, 5}},
    {"\"\"\"", {"", ""}, "~~~~", {1, 3}},
    /* Bytes of the upper half are ordinary characters. */
    {"\x8f\xe0\xa8\xa2\xa5\xe2 \xff", {"\x8f\xe0\xa8\xa2\xa5\xe2", "\xff"}, "\x8f\xe0\xa8\xa2\xa5\xe2~\xff~", {0, 7}},
};

std::string Visible(const char* bytes, size_t length)
{
    std::string text(bytes, length);
    for (char& c : text)
        if (c == '\0')
            c = '~';
    return text;
}

class SplitArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCountingHeap(); }
    void TearDown() override
    {
        EXPECT_EQ(countingHeap.misuses, std::vector<std::string>{});
        ResetCountingHeap();
        countingHeap.misuses.clear();
    }

    /* Frees what a split returned, in the caller's order, and checks that
     * nothing else stays live. */
    static void FreeAll(char* text, char** vector)
    {
        if (vector != nullptr)
            HeapFree(GetProcessHeap(), 0, vector);
        HeapFree(GetProcessHeap(), 0, text);
        EXPECT_TRUE(countingHeap.live.empty());
    }
};

/* What one split gives, as values: the buffer with its NUL, the count and the
 * entries' offsets. */
struct Split {
    std::string buffer;
    int count = -1;
    std::vector<ptrdiff_t> offsets;
};

Split SplitBy(SplitPath path, const std::string& command)
{
    Split split;
    char** vector = nullptr;
    char* text = SplitArgumentsBy(path, command.c_str(), &split.count, &vector);
    if (text == nullptr)
        return split;
    split.buffer.assign(text, command.size() + 1);
    for (int i = 0; vector != nullptr && i < split.count; ++i)
        split.offsets.push_back(vector[i] - text);
    if (vector != nullptr)
        HeapFree(GetProcessHeap(), 0, vector);
    HeapFree(GetProcessHeap(), 0, text);
    return split;
}

TEST_F(SplitArgumentsTest, SplitsEveryTextOfTheTable)
{
    for (SplitPath path : RunningPaths(SplitPathCount, SplitPathRuns))
    for (const SplitCase& c : splitCases) {
        SCOPED_TRACE(std::string("path ") + std::to_string(path) + ", command text [" + c.text + "]");
        ResetCountingHeap();
        int count = -1;
        char** vector = nullptr;
        char* text = SplitArgumentsBy(path, c.text, &count, &vector);
        ASSERT_NE(text, nullptr);

        const size_t length = strlen(c.text);
        EXPECT_EQ(Visible(text, length + 1), c.buffer);
        ASSERT_EQ(count, static_cast<int>(c.arguments.size()));

        /* One zero-filled block of length + 1 bytes, then one of count
         * pointers only when there is an argument. */
        ASSERT_EQ(countingHeap.requests.size(), count > 0 ? 2u : 1u);
        EXPECT_EQ(countingHeap.requests[0].flags, static_cast<DWORD>(HEAP_ZERO_MEMORY));
        EXPECT_EQ(countingHeap.requests[0].bytes, length + 1);
        if (count > 0) {
            EXPECT_EQ(countingHeap.requests[1].flags, static_cast<DWORD>(HEAP_ZERO_MEMORY));
            EXPECT_EQ(countingHeap.requests[1].bytes, count * sizeof(char*));
            ASSERT_NE(vector, nullptr);
        } else {
            EXPECT_EQ(vector, nullptr);
        }
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(vector[i] - text, c.offsets[i]) << "entry " << i;
            EXPECT_EQ(std::string(vector[i]), c.arguments[i]) << "entry " << i;
        }
        FreeAll(text, vector);
    }
}

/* The vector paths take text in 64-byte blocks and carry what is open from
 * one block to the next: every text of the table, moved across the block
 * boundaries behind spaces or a word, splits as the byte loop splits it. */
TEST_F(SplitArgumentsTest, EveryPathAgreesWithTheByteLoopAcrossBlocks)
{
    const char* const fillers[] = {" ", "w ", "\"q q\" ", "a\"b "};
    for (SplitPath path : RunningPaths(SplitPathCount, SplitPathRuns)) {
        for (const SplitCase& c : splitCases) {
            for (const char* filler : fillers) {
                std::string command;
                while (command.size() < 200) {
                    const std::string text = command + c.text;
                    const Split expected = SplitBy(SplitByteLoop, text);
                    const Split got = SplitBy(path, text);
                    ASSERT_EQ(Visible(got.buffer.data(), got.buffer.size()),
                              Visible(expected.buffer.data(), expected.buffer.size()))
                        << "path " << path << ", [" << text << "]";
                    ASSERT_EQ(got.count, expected.count) << "path " << path << ", [" << text << "]";
                    ASSERT_EQ(got.offsets, expected.offsets) << "path " << path << ", [" << text << "]";
                    command += filler;
                }
            }
        }
    }
}

TEST_F(SplitArgumentsTest, GivesNothingWhenTheTextBufferIsRefused)
{
    for (SplitPath path : RunningPaths(SplitPathCount, SplitPathRuns)) {
        ResetCountingHeap(1);
        int count = -1;
        char** vector = reinterpret_cast<char**>(&count);
        EXPECT_EQ(SplitArgumentsBy(path, "a b", &count, &vector), nullptr);
        EXPECT_EQ(countingHeap.requests.size(), 1u);
        EXPECT_TRUE(countingHeap.live.empty());
    }
}

TEST_F(SplitArgumentsTest, HandsBackTheTextBufferWhenTheVectorIsRefused)
{
    for (SplitPath path : RunningPaths(SplitPathCount, SplitPathRuns)) {
        ResetCountingHeap(2);
        int count = -1;
        char** vector = nullptr;
        char* text = SplitArgumentsBy(path, " a \"b c\" d", &count, &vector);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(vector, nullptr);
        EXPECT_EQ(countingHeap.live.size(), 1u);
        FreeAll(text, vector);
    }
}

TEST_F(SplitArgumentsTest, SplitsAMegabyteOfArguments)
{
    std::string command;
    int words = 0;
    for (; command.size() < (1u << 20); ++words)
        command += words % 3 == 0 ? "\"q u\"  " : "word ";
    int count = 0;
    char** vector = nullptr;
    char* text = SplitArguments(command.c_str(), &count, &vector);
    ASSERT_NE(vector, nullptr);
    ASSERT_EQ(count, words);
    for (int i = 0; i < count; ++i)
        ASSERT_STREQ(vector[i], i % 3 == 0 ? "q u" : "word") << "entry " << i;
    FreeAll(text, vector);
}

} // namespace
