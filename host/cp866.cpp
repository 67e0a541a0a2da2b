/* cp866.cpp: the code page 866 table and the conversions over it. */
#include "cp866.h"

#include <utility>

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

/* The first picture of the Control Pictures block: byte n shows as
 * ControlPictures + n, and DEL as its own picture. */
constexpr wchar_t ControlPictures = 0x2400;
constexpr wchar_t DeletePicture = 0x2421;

} // namespace

wchar_t Cp866ToWide(unsigned char byte)
{
    return byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(UpperHalf[byte - 0x80]);
}

bool WideToCp866(wchar_t character, unsigned char* byte)
{
    if (character >= 0 && character < 0x80) {
        *byte = static_cast<unsigned char>(character);
        return true;
    }
    /* 128 entries: a scan is cheaper than keeping a second table in step. */
    for (int i = 0; i < 128; ++i) {
        if (static_cast<wchar_t>(UpperHalf[i]) == character) {
            *byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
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
