/* text.cpp: locale text conversions over mbrtowc and wcrtomb. */
#include "text.h"

#include <limits.h>
#include <wchar.h>

// A byte that is invalid (-1) or starts a sequence cut off by the end of bytes (-2) gives one
// U+FFFD and skips only that byte. The shift state is reset, since it is undefined after -1.
std::wstring LocaleToWide(std::string_view bytes)
{
    std::wstring text;
    mbstate_t state{};
    size_t i = 0;
    while (i < bytes.size()) {
        wchar_t c = 0;
        const size_t used = mbrtowc(&c, bytes.data() + i, bytes.size() - i, &state);
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) {
            text.push_back(L'\uFFFD');
            state = mbstate_t{};
            ++i;
            continue;
        }
        text.push_back(c);
        // A return of 0 means a NUL was decoded. Stepping one byte keeps an embedded NUL as L'\0'
        // and keeps the loop from stalling.
        i += used == 0 ? 1 : used;
    }
    return text;
}

std::string WideToLocale(std::wstring_view text)
{
    std::string bytes;
    mbstate_t state{};
    char buffer[MB_LEN_MAX];
    for (wchar_t c : text) {
        const size_t made = wcrtomb(buffer, c, &state);
        // A character the locale cannot encode becomes one '?', and the state is reset before the
        // next character.
        if (made == static_cast<size_t>(-1)) {
            bytes.push_back('?');
            state = mbstate_t{};
            continue;
        }
        bytes.append(buffer, made);
    }
    return bytes;
}
