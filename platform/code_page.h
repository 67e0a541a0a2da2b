/* code_page.h: code page 866, the 8-bit text of the modules, with its one
 * table, and conversions of NUL-terminated texts to and from UTF-8, the file
 * system's encoding.
 *
 * The platform layer converts file names with it where they meet the file
 * system; the host converts what it shows and what the user types with it.
 * A character that the code page lacks is refused, never stored as a
 * neighbouring one. */
#ifndef PLATFORM_CODE_PAGE_H
#define PLATFORM_CODE_PAGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The length of text when it is ASCII alone, which reads the same in both
 * encodings; -1 when it holds a byte of 0x80 or above. Most paths are ASCII:
 * such a text needs no conversion. */
ptrdiff_t AsciiLength(const char* text);

/* The Unicode code point of a byte; 0x00-0x7F are those of ASCII. */
uint32_t Cp866ToCodePoint(unsigned char byte);

/* Writes the byte of codePoint into *byte and returns non-zero; returns 0,
 * writing nothing, when the code page has no such character. */
int CodePointToCp866(uint32_t codePoint, unsigned char* byte);

/* Converts the code page 866 text into UTF-8 in buffer, which holds size
 * bytes, NUL included. Returns non-zero; returns 0 when the result does not
 * fit (buffer then holds no meaningful text). */
int Cp866ToUtf8(const char* text, char* buffer, size_t size);

/* Converts the UTF-8 text into code page 866 in buffer, which holds size
 * bytes, NUL included. Returns non-zero; returns 0 when the text is not
 * valid UTF-8 (overlong forms and surrogates included), holds a character
 * that the code page lacks, or does not fit (buffer then holds no meaningful
 * text). */
int Utf8ToCp866(const char* text, char* buffer, size_t size);

#ifdef __cplusplus
}
#endif

#endif
