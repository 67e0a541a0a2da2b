/* conversions.cpp: the host's integer and text conversions. */
#include "conversions.h"

#include <limits.h>

int HOSTCALL HostTextToInteger(const char* text)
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
