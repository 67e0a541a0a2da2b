/* chars.cpp: character classes of 8-bit text: ASCII below 0x80, code page 866
 * (Cyrillic) above. */
#include "platform.h"

namespace {

enum CharClass { NotLetter, Upper, Lower };

constexpr CharClass Classify(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return Upper;
    if (c >= 'a' && c <= 'z')
        return Lower;
    if (c >= 0x80 && c <= 0x9F) /* А to Я */
        return Upper;
    if ((c >= 0xA0 && c <= 0xAF) || (c >= 0xE0 && c <= 0xEF)) /* а to п, р to я */
        return Lower;
    if (c >= 0xF0 && c <= 0xF7) /* Ё ё Є є Ї ї Ў ў: upper and lower alternate */
        return (c & 1) ? Lower : Upper;
    return NotLetter;
}

} // namespace

BOOL IsCharAlphaA(char c) { return Classify(static_cast<unsigned char>(c)) != NotLetter; }
BOOL IsCharUpperA(char c) { return Classify(static_cast<unsigned char>(c)) == Upper; }
BOOL IsCharLowerA(char c) { return Classify(static_cast<unsigned char>(c)) == Lower; }
