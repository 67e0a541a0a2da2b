/* cp866.cpp: the host's code page 866 conversions, to and from the wide
 * characters of the terminal, over the platform layer's table. */
#include "cp866.h"

#include "code_page.h"

#include <utility>

namespace {

/* The first picture of the Control Pictures block: byte n shows as
 * ControlPictures + n, and DEL as its own picture. */
constexpr wchar_t ControlPictures = 0x2400;
constexpr wchar_t DeletePicture = 0x2421;

} // namespace

wchar_t Cp866ToWide(unsigned char byte)
{
    return static_cast<wchar_t>(Cp866ToCodePoint(byte));
}

bool WideToCp866(wchar_t character, unsigned char* byte)
{
    return character >= 0 && CodePointToCp866(static_cast<uint32_t>(character), byte);
}

bool IsControlByte(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

wchar_t Cp866ToVisible(unsigned char byte)
{
    if (byte == 0x7F)
        return DeletePicture;
    if (byte < 0x20)
        return ControlPictures + byte;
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
