/* cp866_test.cpp: the code page 866 conversions, checked against the C
 * library's own converter over the whole upper half, and for refusal. */
#include "host/cp866.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

/* The character the C library gives for one byte, or -1 when it has no
 * converter for the code page. */
long LibraryCharacter(unsigned char byte)
{
    // UTF-32LE gives each character as four little-endian bytes. iconv_open returns (iconv_t)-1
    // when this C library has no CP866 converter.
    iconv_t cd = iconv_open("UTF-32LE", "CP866");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPointer = in;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // One byte goes in and up to four come out. iconv returns (size_t)-1 when it cannot convert.
    const size_t done = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
    // The descriptor is closed before the result is checked, so it is released on either path.
    iconv_close(cd);
    if (done == static_cast<size_t>(-1))
        return -1;
    // out[3] is widened to unsigned long before the shift by 24, so its top bit never lands in an
    // int's sign bit.
    return static_cast<long>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned long>(out[3]) << 24);
}

TEST(Cp866, UpperHalfMatchesTheLibraryConverterBothWays)
{
    // A single probe with 0x80 decides whether the whole comparison can run.
    if (LibraryCharacter(0x80) < 0)
        GTEST_SKIP() << "the C library has no CP866 converter here";
    // An int counter is used because an unsigned char counter would wrap at 0xFF and never end the
    // loop.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const wchar_t character = Cp866ToWide(static_cast<unsigned char>(byte));
        EXPECT_EQ(static_cast<long>(character), LibraryCharacter(static_cast<unsigned char>(byte)))
            << "byte 0x" << std::hex << byte;
        unsigned char back = 0;
        // ASSERT stops the test at the first refused byte, so back is never compared stale.
        ASSERT_TRUE(WideToCp866(character, &back)) << "byte 0x" << std::hex << byte;
        EXPECT_EQ(back, byte);
    }
}

/* Spot checks that hold even where the library has no converter. */
TEST(Cp866, KnownCharacters)
{
    const struct {
        unsigned char byte;
        wchar_t character;
    } cases[] = {
        {0x41, L'A'},  {0x80, L'А'}, {0x9F, L'Я'}, {0xA0, L'а'}, {0xAF, L'п'},     {0xB0, L'░'},
        {0xC9, L'╔'},  {0xCD, L'═'}, {0xDF, L'▀'}, {0xE0, L'р'}, {0xEF, L'я'},     {0xF0, L'Ё'},
        {0xF1, L'ё'},  {0xFC, L'№'}, {0xFF, L'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp866ToWide(c.byte), c.character) << "byte " << int(c.byte);
        unsigned char back = 0;
        EXPECT_TRUE(WideToCp866(c.character, &back));
        EXPECT_EQ(back, c.byte);
    }
}

TEST(Cp866, RefusesCharactersWithoutAByte)
{
    /* Latin-1 letters, the euro, Ukrainian letters the code page lacks, CJK,
     * an emoji, a surrogate and values past Unicode. */
    const wchar_t refused[] = {L'é', L'ß', L'€', L'Ґ', L'і', L'中', 0x1F600, 0xD800, 0x110000, -1};
    for (wchar_t c : refused) {
        // 0x5A is a marker: if the byte still holds it after a refusal, WideToCp866 wrote nothing.
        unsigned char byte = 0x5A;
        EXPECT_FALSE(WideToCp866(c, &byte)) << "U+" << std::hex << static_cast<long>(c);
        EXPECT_EQ(byte, 0x5A) << "nothing is written on refusal";
    }
}

TEST(Cp866, TextConversionIsAllOrNothing)
{
    std::string bytes = "kept";
    // The euro has no byte, so the whole text is refused and bytes keeps "kept".
    EXPECT_FALSE(WideTextToCp866(L"Пароль€", &bytes));
    EXPECT_EQ(bytes, "kept");
    ASSERT_TRUE(WideTextToCp866(L"Пароль 12", &bytes));
    EXPECT_EQ(bytes, "\x8f\xa0\xe0\xae\xab\xec 12");
}

TEST(Cp866, FileNamesFromUtf8AreAllOrNothing)
{
    std::string bytes = "kept";
    // The first name is valid UTF-8 but holds a character without a byte. The second is not UTF-8
    // at all. Both must leave bytes unchanged.
    EXPECT_FALSE(Utf8TextToCp866("/tmp/caf\xC3\xA9.so", &bytes));
    EXPECT_FALSE(Utf8TextToCp866("/tmp/\xE9t\xE9.so", &bytes)) << "Latin-1, no UTF-8";
    EXPECT_EQ(bytes, "kept");
    ASSERT_TRUE(Utf8TextToCp866("/tmp/папка/тест.so", &bytes));
    EXPECT_EQ(bytes, "/tmp/\xAF\xA0\xAF\xAA\xA0/\xE2\xA5\xE1\xE2.so");
}

TEST(Cp866, ControlBytesAreShownAsTheConsoleGlyphs)
{
    EXPECT_EQ(Cp866TextToVisible(std::string_view("a\x01\x02\x03\n\x7f\x1f", 7)), L"a☺☻♥◙⌂▼");
    // The explicit length is needed: as a C string, "\0" would be empty.
    EXPECT_EQ(Cp866TextToVisible(std::string_view("\0", 1)), L"\u2400");
    EXPECT_EQ(Cp866TextToVisible("\x83\xa5\xad"), L"Ген");
    for (int byte = 0; byte < 256; ++byte) {
        const wchar_t shown = Cp866ToVisible(static_cast<unsigned char>(byte));
        // No shown character may fall in 0x00-0x1F or 0x7F-0x9F, the control ranges.
        EXPECT_FALSE(shown < 0x20 || (shown >= 0x7F && shown < 0xA0)) << "byte " << byte << " reaches the terminal raw";
        // Each pair of bytes is compared, 32640 pairs in all, so all 256 bytes must look distinct.
        for (int other = 0; other < byte; ++other)
            EXPECT_NE(shown, Cp866ToVisible(static_cast<unsigned char>(other))) << byte << " looks like " << other;
    }
}

} // namespace
