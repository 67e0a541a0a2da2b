/* command_texts.cpp: the generator of the benchmark command texts. */
#include "command_texts.h"

#include <cstdint>

namespace {

/* xorshift64*: small, fast, and the same everywhere. */
struct Random {
    uint64_t state;
    uint64_t Next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    }
    size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
};

constexpr char WordCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/=,:+";

void AppendWord(std::string* text, Random* random)
{
    const size_t length = 1 + random->Below(12);
    for (size_t i = 0; i < length; ++i)
        text->push_back(WordCharacters[random->Below(sizeof WordCharacters - 1)]);
}

/* A word, or one time in eight a quoted span of one to four words. */
std::string MakeToken(Random* random)
{
    std::string token;
    if (random->Below(8) != 0) {
        AppendWord(&token, random);
        return token;
    }
    token.push_back('"');
    const size_t words = 1 + random->Below(4);
    for (size_t i = 0; i < words; ++i) {
        if (i > 0)
            token.push_back(' ');
        AppendWord(&token, random);
    }
    token.push_back('"');
    return token;
}

std::string MakeText(size_t size, Random* random)
{
    std::string text;
    text.reserve(size);
    for (;;) {
        const std::string separator = text.empty() ? "" : random->Below(8) == 0 ? "  " : " ";
        const std::string token = MakeToken(random);
        if (text.size() + separator.size() + token.size() > size)
            break;
        text += separator;
        text += token;
    }
    /* The bytes left over become one more word (or join the last word). */
    if (text.size() < size && !text.empty())
        text.push_back(' ');
    while (text.size() < size)
        text.push_back(WordCharacters[random->Below(26)]);
    return text;
}

} // namespace

std::vector<std::string> MakeCommandTexts(size_t size, size_t totalBytes)
{
    Random random{0x9E3779B97F4A7C15ULL ^ size};
    size_t count = (totalBytes + size - 1) / size;
    if (count < 2)
        count = 2;
    std::vector<std::string> texts;
    texts.reserve(count);
    for (size_t i = 0; i < count; ++i)
        texts.push_back(MakeText(size, &random));
    return texts;
}
