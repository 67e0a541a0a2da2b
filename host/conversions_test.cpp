/* conversions_test.cpp: the host's text-to-integer and integer-to-text
 * conversions, at their limits. */
#include "host/conversions.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

#include <string>

namespace {

// HostTextToInteger skips only ' ', so "\t5" gives 0. It takes one sign, so "+-3" gives 0.
// "12345678 9" ends its short path at the space. "000000000000511" is too long for the short path
// and falls to AnyTextToInteger. "\xB5" wraps past 9 as unsigned and reads no digit. "5/" and "5:"
// hold the bytes on either side of '0' to '9'.
TEST(HostTextToInteger, ReadsSpacesSignAndDigitsUpToTheFirstOtherByte)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"8", 8},           {"   12", 12},       {"+7", 7},          {"-511", -511},
        {"12abc", 12},      {"1 2", 1},          {"", 0},            {"abc", 0},
        {"-", 0},           {"+-3", 0},          {"\t5", 0},         {"007", 7},
        {"2147483647", INT_MAX},   {"2147483648", INT_MAX},   {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},  {"-2147483649", INT_MIN},  {"-99999999999999999999", INT_MIN},
        /* Around nine digits, the most that are read the short way. */
        {"99999999", 99999999},   {"999999999", 999999999},  {"1234567890", 1234567890},
        {"12345678 9", 12345678}, {"000000000000511", 511},  {"511\xB0", 511},
        {"\xB5", 0},             {"5/", 5},                 {"5:", 5},
    };
    // The text is streamed after each check, so a failure names the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ(HostTextToInteger(c.text), c.value) << '"' << c.text << '"';
}

// INT_MIN is included because its magnitude has no int; HostIntegerToText negates it in a long
// long. Radix 1 and 37 lie just outside 2 to 36 and must give an empty text.
TEST(HostIntegerToText, WritesDigitsInRadix2To36)
{
    const struct {
        int value;
        int radix;
        const char* text;
    } cases[] = {
        {8, 10, "8"},     {0, 10, "0"},       {-511, 10, "-511"},      {255, 16, "ff"},
        {35, 36, "z"},    {5, 2, "101"},      {INT_MAX, 10, "2147483647"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MIN, 2, "-10000000000000000000000000000000"},
        {12, 1, ""},      {12, 37, ""},
    };
    for (const auto& c : cases) {
        char buffer[40];
        // Filling the buffer with 'x' first shows any byte written beyond the result.
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(HostIntegerToText(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " in radix " << c.radix;
        // buffer[34] is the first byte past the 34 the header allows. INT_MIN in radix 2 fills
        // exactly 34: the '-', 32 digits and the NUL.
        EXPECT_EQ(buffer[34], 'x') << "writes no more than 34 bytes";
    }
}

} // namespace
