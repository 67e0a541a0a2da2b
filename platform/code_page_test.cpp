/* code_page_test.cpp: code page 866 texts to and from UTF-8: every byte
 * there and back, what is refused, and what fits. */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/* "папка/тест.so" in code page 866 and in UTF-8. */
const std::string FolderAndModule866 = "\xAF\xA0\xAF\xAA\xA0/\xE2\xA5\xE1\xE2.so";
const std::string FolderAndModuleUtf8 = "папка/тест.so";

std::string ToUtf8(const std::string& text)
{
    char buffer[1024];
    EXPECT_TRUE(Cp866ToUtf8(text.c_str(), buffer, sizeof buffer));
    return buffer;
}

std::string To866(const std::string& text)
{
    char buffer[1024];
    EXPECT_TRUE(Utf8ToCp866(text.c_str(), buffer, sizeof buffer)) << text;
    return buffer;
}

TEST(CodePage, EveryByteGoesToUtf8AndBack)
{
    std::string every;
    for (int byte = 1; byte < 256; ++byte)
        every += static_cast<char>(byte);
    const std::string utf8 = ToUtf8(every);
    EXPECT_EQ(utf8.substr(0, 127), every.substr(0, 127));
    EXPECT_EQ(To866(utf8), every);
    EXPECT_EQ(ToUtf8(FolderAndModule866), FolderAndModuleUtf8);
    EXPECT_EQ(To866(FolderAndModuleUtf8), FolderAndModule866);
    EXPECT_EQ(ToUtf8("\xF0\xFC\xFF"), "Ё№\u00A0");
    EXPECT_EQ(ToUtf8(""), "");
}

TEST(CodePage, RefusesUtf8ThatIsInvalidOrHasNoByte)
{
    const char* refused[] = {
        "caf\xC3\xA9.so",     /* é: not in the code page */
        "\xE4\xB8\xAD",       /* a CJK character */
        "\xF0\x9F\x98\x80",   /* an emoji */
        "\xD0\xBF\xC0\xAF",   /* п, then "/" in an overlong form */
        "\xE0\x80\xAF",       /* "/" overlong in three bytes */
        "\xED\xA0\x80",       /* a surrogate */
        "\xF4\x90\x80\x80",   /* past U+10FFFF */
        "a\xD0",              /* cut after its lead byte */
        "\x80",               /* a continuation byte alone */
        "\xAF\xA0\xAF\xAA\xA0", /* code page 866 bytes, no UTF-8 */
        "\xFF",
    };
    for (const char* text : refused) {
        char buffer[64];
        EXPECT_FALSE(Utf8ToCp866(text, buffer, sizeof buffer)) << testing::PrintToString(text);
    }
}

TEST(CodePage, ConvertsOnlyWhatFitsWithItsNul)
{
    /* Thirteen characters; nine of them take two bytes in UTF-8. */
    char buffer[32];
    ASSERT_EQ(FolderAndModuleUtf8.size(), 22u);
    EXPECT_TRUE(Cp866ToUtf8(FolderAndModule866.c_str(), buffer, 23));
    EXPECT_EQ(std::string(buffer), FolderAndModuleUtf8);
    EXPECT_FALSE(Cp866ToUtf8(FolderAndModule866.c_str(), buffer, 22));
    EXPECT_TRUE(Utf8ToCp866(FolderAndModuleUtf8.c_str(), buffer, 14));
    EXPECT_EQ(std::string(buffer), FolderAndModule866);
    EXPECT_FALSE(Utf8ToCp866(FolderAndModuleUtf8.c_str(), buffer, 13));
    EXPECT_FALSE(Cp866ToUtf8("", buffer, 0));
    EXPECT_TRUE(Cp866ToUtf8("", buffer, 1));

    /* ASCII alone is copied whole, with the same limit. */
    const std::string ascii = "/home/user/modules/test.so";
    EXPECT_TRUE(Cp866ToUtf8(ascii.c_str(), buffer, ascii.size() + 1));
    EXPECT_EQ(std::string(buffer), ascii);
    EXPECT_FALSE(Cp866ToUtf8(ascii.c_str(), buffer, ascii.size()));
    EXPECT_TRUE(Utf8ToCp866(ascii.c_str(), buffer, ascii.size() + 1));
    EXPECT_EQ(std::string(buffer), ascii);
    EXPECT_FALSE(Utf8ToCp866(ascii.c_str(), buffer, ascii.size()));
}

TEST(CodePage, ConvertsAnUpperByteWhereverItStands)
{
    /* ASCII is copied whole only when no byte of the text is 0x80 or above:
     * one upper byte, early, in the middle or last, still converts. */
    const std::string ascii = "/home/user/modules/test.so";
    for (size_t at : {size_t{0}, size_t{5}, size_t{16}, ascii.size()}) {
        std::string text866 = ascii;
        text866.insert(at, "\xAF");
        std::string textUtf8 = ascii;
        textUtf8.insert(at, "п");
        char buffer[64];
        ASSERT_TRUE(Cp866ToUtf8(text866.c_str(), buffer, sizeof buffer)) << at;
        EXPECT_EQ(std::string(buffer), textUtf8) << at;
        ASSERT_TRUE(Utf8ToCp866(textUtf8.c_str(), buffer, sizeof buffer)) << at;
        EXPECT_EQ(std::string(buffer), text866) << at;
    }
}

} // namespace
