/* cp866.cpp: the host's code page 866 conversions, to and from the wide
 * characters of the terminal, over the platform layer's table. */
#include "cp866.h"

#include "code_page.h"

#include <utility>

namespace {

/* The glyphs that code page 866 consoles show for the control bytes 0x00 to
 * 0x1F: NUL as the picture of a null, the rest as the OEM faces, suits,
 * notes and arrows that DOS screens drew. */
constexpr wchar_t ControlGlyphs[0x20] = {
    0x2400, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
/* DEL, the house. */
constexpr wchar_t DeleteGlyph = 0x2302;

} // namespace

wchar_t Cp866ToWide(unsigned char byte)
{
    return static_cast<wchar_t>(Cp866ToCodePoint(byte));
}

bool WideToCp866(wchar_t character, unsigned char* byte)
{
    /* A negative character becomes a value far past the code page's. */
    return CodePointToCp866(static_cast<uint32_t>(character), byte);
}

bool IsControlByte(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

wchar_t Cp866ToVisible(unsigned char byte)
{
    if (byte == 0x7F)
        return DeleteGlyph;
    if (byte < 0x20)
        return ControlGlyphs[byte];
    return Cp866ToWide(byte);
}

std::wstring Cp866TextToVisible(std::string_view text)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (char c : text)
        shown.push_back(Cp866ToVisible(static_cast<unsigned char>(c)));
    return shown;
}

bool WideTextToCp866(std::wstring_view text, std::string* bytes)
{
    std::string converted;
    converted.reserve(text.size());
    for (wchar_t c : text) {
        unsigned char byte = 0;
        if (!WideToCp866(c, &byte))
            return false;
        converted.push_back(static_cast<char>(byte));
    }
    *bytes = std::move(converted);
    return true;
}

bool Utf8TextToCp866(const std::string& text, std::string* bytes)
{
    /* A character never takes more bytes in the code page than in UTF-8. */
    std::string converted(text.size() + 1, '\0');
    if (!Utf8ToCp866(text.c_str(), converted.data(), converted.size()))
        return false;
    converted.resize(converted.find('\0'));
    *bytes = std::move(converted);
    return true;
}
