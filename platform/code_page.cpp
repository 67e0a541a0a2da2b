/* code_page.cpp: the code page 866 table, and UTF-8 to and from it. */
#include "code_page.h"

#include <string.h>

namespace {

/* The characters of bytes 0x80-0xFF. */
constexpr char16_t UpperHalf[128] = {
    /* 0x80 */ u'А', u'Б', u'В', u'Г', u'Д', u'Е', u'Ж', u'З', u'И', u'Й', u'К', u'Л', u'М', u'Н', u'О', u'П',
    /* 0x90 */ u'Р', u'С', u'Т', u'У', u'Ф', u'Х', u'Ц', u'Ч', u'Ш', u'Щ', u'Ъ', u'Ы', u'Ь', u'Э', u'Ю', u'Я',
    /* 0xA0 */ u'а', u'б', u'в', u'г', u'д', u'е', u'ж', u'з', u'и', u'й', u'к', u'л', u'м', u'н', u'о', u'п',
    /* 0xB0 */ u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    /* 0xC0 */ u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    /* 0xD0 */ u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    /* 0xE0 */ u'р', u'с', u'т', u'у', u'ф', u'х', u'ц', u'ч', u'ш', u'щ', u'ъ', u'ы', u'ь', u'э', u'ю', u'я',
    /* 0xF0 */ u'Ё', u'ё', u'Є', u'є', u'Ї', u'ї', u'Ў', u'ў', u'°', u'∙', u'·', u'√', u'№', u'¤', u'■', u'\u00A0',
};

/* Decodes the UTF-8 character at *text into *codePoint and moves *text past
 * it. Returns false for a byte that starts no character, a cut or overlong
 * sequence, a surrogate and values past U+10FFFF. */
bool DecodeUtf8(const unsigned char** text, uint32_t* codePoint)
{
    const unsigned char* p = *text;
    const unsigned char lead = p[0];
    int more;
    uint32_t value;
    uint32_t least; /* the smallest value that needs this many bytes */
    if (lead < 0x80) {
        more = 0, value = lead, least = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, value = lead & 0x07, least = 0x10000;
    } else {
        return false;
    }
    for (int i = 1; i <= more; ++i) {
        /* A NUL is no continuation byte, so a cut sequence stops here. */
        if ((p[i] & 0xC0) != 0x80)
            return false;
        value = value << 6 | (p[i] & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    *codePoint = value;
    *text = p + 1 + more;
    return true;
}

/* Writes codePoint (below U+10000) as UTF-8 at buffer[*length], keeping
 * room for a NUL within size; false when it does not fit. */
bool EncodeUtf8(uint32_t codePoint, char* buffer, size_t size, size_t* length)
{
    unsigned char bytes[3];
    size_t n;
    if (codePoint < 0x80) {
        bytes[0] = static_cast<unsigned char>(codePoint);
        n = 1;
    } else if (codePoint < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | codePoint >> 6);
        bytes[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        n = 2;
    } else {
        bytes[0] = static_cast<unsigned char>(0xE0 | codePoint >> 12);
        bytes[1] = static_cast<unsigned char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        n = 3;
    }
    if (*length + n >= size)
        return false;
    for (size_t i = 0; i < n; ++i)
        buffer[(*length)++] = static_cast<char>(bytes[i]);
    return true;
}

/* Copies text into buffer when it is ASCII alone, the same text in both
 * encodings, instead of converting it byte by byte. Returns false, writing
 * nothing, when text holds a byte of 0x80 or above; otherwise *result is what
 * the conversion returns. */
bool CopyAscii(const char* text, char* buffer, size_t size, int* result)
{
    const ptrdiff_t length = AsciiLength(text);
    if (length < 0)
        return false;
    *result = static_cast<size_t>(length) < size;
    if (*result)
        memcpy(buffer, text, static_cast<size_t>(length) + 1);
    return true;
}

} // namespace

ptrdiff_t AsciiLength(const char* text)
{
    const size_t length = strlen(text);
    /* Eight bytes a load: their high bits are gathered, then tested once. A
     * text of eight bytes or more ends with a load of its last eight, which
     * may overlap the one before. */
    uint64_t high = 0;
    if (length >= 8) {
        uint64_t word;
        for (size_t i = 0; i + 8 < length; i += 8) {
            memcpy(&word, text + i, sizeof word);
            high |= word;
        }
        memcpy(&word, text + length - 8, sizeof word);
        high |= word;
    } else {
        for (size_t i = 0; i < length; ++i)
            high |= static_cast<unsigned char>(text[i]);
    }
    return (high & 0x8080808080808080u) != 0 ? -1 : static_cast<ptrdiff_t>(length);
}

uint32_t Cp866ToCodePoint(unsigned char byte)
{
    return byte < 0x80 ? byte : UpperHalf[byte - 0x80];
}

int CodePointToCp866(uint32_t codePoint, unsigned char* byte)
{
    if (codePoint < 0x80) {
        *byte = static_cast<unsigned char>(codePoint);
        return 1;
    }
    /* 128 entries: a scan is cheaper than keeping a second table in step. */
    for (int i = 0; i < 128; ++i) {
        if (UpperHalf[i] == codePoint) {
            *byte = static_cast<unsigned char>(0x80 + i);
            return 1;
        }
    }
    return 0;
}

int Cp866ToUtf8(const char* text, char* buffer, size_t size)
{
    int copied = 0;
    if (CopyAscii(text, buffer, size, &copied))
        return copied;
    size_t length = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        /* ASCII, most of any path, is copied as it is. */
        if (*p < 0x80 && length + 1 < size)
            buffer[length++] = static_cast<char>(*p);
        else if (!EncodeUtf8(Cp866ToCodePoint(*p), buffer, size, &length))
            return 0;
    }
    if (size == 0)
        return 0;
    buffer[length] = '\0';
    return 1;
}

int Utf8ToCp866(const char* text, char* buffer, size_t size)
{
    int copied = 0;
    if (CopyAscii(text, buffer, size, &copied))
        return copied;
    size_t length = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        uint32_t codePoint = 0;
        unsigned char byte = 0;
        if (!DecodeUtf8(&p, &codePoint) || !CodePointToCp866(codePoint, &byte) || length + 1 >= size)
            return 0;
        buffer[length++] = static_cast<char>(byte);
    }
    if (size == 0)
        return 0;
    buffer[length] = '\0';
    return 1;
}
