/* cp866.h: code page 866, the 8-bit text that every module speaks, to and
 * from the wide characters that the terminal shows.
 *
 * The lower half is ASCII. The upper half holds Cyrillic letters, box
 * drawing and a few signs. Nothing is ever stored as a neighbouring
 * character: a character without a byte is refused. */
#ifndef HOST_CP866_H
#define HOST_CP866_H

#include <string>
#include <string_view>

/* Wide characters are Unicode code points. Every character of code page 866
 * lies in the Basic Multilingual Plane, so Windows's 16-bit wide characters
 * hold them all too. */
static_assert(sizeof(wchar_t) >= 2, "wide characters hold the Basic Multilingual Plane");

/* The character of a byte. */
wchar_t Cp866ToWide(unsigned char byte);

/* Writes the byte of a character into *byte and returns true; returns false,
 * writing nothing, when the code page has no such character. */
bool WideToCp866(wchar_t character, unsigned char* byte);

/* True for the bytes that are control codes rather than characters:
 * 0x00-0x1F and 0x7F. */
bool IsControlByte(unsigned char byte);

/* What the terminal shows for a byte: its character, or for a control byte
 * the one-cell glyph that a code page 866 console shows for it (0x01 is ☺,
 * 0x03 is ♥, DEL is ⌂), so that no control code ever reaches the terminal
 * raw. */
wchar_t Cp866ToVisible(unsigned char byte);

/* A whole text for the terminal, byte by byte with Cp866ToVisible. */
std::wstring Cp866TextToVisible(std::string_view text);

/* Converts text into *bytes and returns true; returns false and leaves
 * *bytes unchanged when a character has no byte. */
bool WideTextToCp866(std::wstring_view text, std::string* bytes);

/* Converts a UTF-8 text, as the file system names files, into *bytes and
 * returns true; returns false and leaves *bytes unchanged when it is not
 * valid UTF-8 or a character has no byte. */
bool Utf8TextToCp866(const std::string& text, std::string* bytes);

#endif
