/* text.h: the terminal's own text (file names, what is typed for "cd") to
 * and from wide characters, by the locale's encoding. */
#ifndef HOST_TEXT_H
#define HOST_TEXT_H

#include <string>
#include <string_view>

/* Decodes bytes; a byte that starts no character becomes U+FFFD. */
std::wstring LocaleToWide(std::string_view bytes);

/* Encodes text; a character without an encoding becomes '?'. */
std::string WideToLocale(std::wstring_view text);

#endif
