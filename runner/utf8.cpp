/* utf8.cpp: a strict UTF-8 decoder and an encoder. */
#include "utf8.h"

bool DecodeUtf8(const std::string& text, std::u32string* codePoints)
{
    std::u32string decoded;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t value = 0;
        uint32_t least = 0;
        // The lead byte gives the number of continuation bytes, the payload bits it carries, and
        // the least value allowed for that length.
        if (lead < 0x80) {
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, value = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, value = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, value = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Rejects a sequence cut short by the end of the text. A lead of 0xE2 two bytes from the
        // end leaves 2 ≤ 2 bytes and fails, since it needs three.
        if (text.size() - i <= static_cast<size_t>(extra) && extra > 0)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = value << 6 | (next & 0x3F);
        }
        // least rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it fails.
        // Surrogates and values above 0x10FFFF fail too.
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        decoded.push_back(value);
        i += static_cast<size_t>(extra) + 1;
    }
    *codePoints = std::move(decoded);
    return true;
}

void AppendUtf8(std::string& text, uint32_t codePoint)
{
    // The length is chosen by range. For example, 0x263A becomes E2 98 BA: 0xE0|0x2, then
    // 0x80|0x18, then 0x80|0x3A.
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | codePoint >> 6));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | codePoint >> 12));
        text.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | codePoint >> 18));
        text.push_back(static_cast<char>(0x80 | (codePoint >> 12 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}
