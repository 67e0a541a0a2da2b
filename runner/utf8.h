/* utf8.h: UTF-8 to code points and back, for the script's texts and the
 * transcript's. */
#ifndef RUNNER_UTF8_H
#define RUNNER_UTF8_H

#include <stdint.h>

#include <string>

/* The code points of text; false when it is not valid UTF-8 (overlong forms
 * and surrogates included). */
bool DecodeUtf8(const std::string& text, std::u32string* codePoints);

/* Appends codePoint, encoded, to text. */
void AppendUtf8(std::string& text, uint32_t codePoint);

#endif
