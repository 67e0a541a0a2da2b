/* conversions.cpp: the host's integer and text conversions. */
#include "conversions.h"

#include <limits.h>

namespace {

/* Any text: spaces, a sign, and digits that may pass the int range. */
int AnyTextToInteger(const char* text)
{
    const char* p = text;
    while (*p == ' ')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    /* Accumulate as a negative number: its range holds INT_MIN too. */
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 - (*p - '0');
        if (value < INT_MIN)
            return negative ? INT_MIN : INT_MAX;
    }
    if (negative)
        return static_cast<int>(value);
    return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
}

/* Plain digits, as a length field holds them, are read the short way: no
 * space or sign to skip, and up to nine digits cannot pass the int range.
 * Plug-ins call the conversion in their inner loops. */
constexpr int ShortDigits = 9;

} // namespace

int HOSTCALL HostTextToInteger(const char* text)
{
    unsigned value = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    if (value > 9)
        return AnyTextToInteger(text);
#pragma GCC unroll 8
    for (int i = 1; i < ShortDigits; ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9)
            return static_cast<int>(value);
        value = value * 10 + digit;
    }
    return AnyTextToInteger(text);
}

char* HOSTCALL HostIntegerToText(int value, char* destination, int radix)
{
    char* out = destination;
    if (radix < 2 || radix > 36) {
        *out = '\0';
        return destination;
    }
    /* Digits come out least significant first into a scratch buffer. */
    char digits[33];
    int n = 0;
    long long rest = value;
    if (rest < 0) {
        *out++ = '-';
        rest = -rest;
    }
    do {
        digits[n++] = "0123456789abcdefghijklmnopqrstuvwxyz"[rest % radix];
        rest /= radix;
    } while (rest != 0);
    while (n > 0)
        *out++ = digits[--n];
    *out = '\0';
    return destination;
}
