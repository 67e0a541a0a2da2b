/* conversions.h: the host's two standard conversions between integers and
 * 8-bit text, as its function table offers them to plug-ins. */
#ifndef HOST_CONVERSIONS_H
#define HOST_CONVERSIONS_H

#include "host.h"

extern "C" {

/* Skips leading spaces, takes an optional sign and decimal digits up to the
 * first other byte; no digit gives 0; a value past the int range saturates. */
int HOSTCALL HostTextToInteger(const char* text);

/* Writes value in radix 2 to 36 (lower-case digits, a leading '-' when
 * negative) and a NUL into destination, which must hold 34 bytes; returns
 * destination. Another radix writes an empty text. */
char* HOSTCALL HostIntegerToText(int value, char* destination, int radix);
}

#endif
