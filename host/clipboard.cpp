/* clipboard.cpp: base64 and the OSC 52 sequence. */
#include "clipboard.h"

#include "code_page.h"

#include <stdint.h>

std::string Base64(std::string_view bytes)
{
    static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Each started group of three bytes gives four digits: 5 bytes reserve (5 + 2) / 3 * 4 = 8
    // characters.
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // A byte is widened as unsigned char, so a byte such as 0xFF cannot sign-extend into the
        // group's upper bits.
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        encoded.push_back(Digits[(group >> 18) & 63]);
        encoded.push_back(Digits[(group >> 12) & 63]);
        // The padding follows from how many bytes the group had. With one byte left, only two
        // digits carry data ("f" gives "Zg=="). With two left, three digits carry data and one '='
        // follows.
        encoded.push_back(left > 1 ? Digits[(group >> 6) & 63] : '=');
        encoded.push_back(left > 2 ? Digits[group & 63] : '=');
    }
    return encoded;
}

std::string ClipboardSequence(std::string_view cp866Text)
{
    /* A code page 866 byte takes at most three bytes in UTF-8. */
    const std::string text(cp866Text.substr(0, cp866Text.find('\0')));
    // The buffer starts as all zeros, so the find below always meets a NUL.
    std::string utf8(text.size() * 3 + 1, '\0');
    Cp866ToUtf8(text.c_str(), utf8.data(), utf8.size());
    utf8.resize(utf8.find('\0'));
    /* "c": the clipboard; BEL ends the sequence. */
    return "\x1b]52;c;" + Base64(utf8) + "\x07";
}
