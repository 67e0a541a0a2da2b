/* panel_columns.cpp: an entry's columns as text. */
#include "panel_columns.h"

#include "cells.h"
#include "text.h"
#include "text_fit.h"

#include <string>

wchar_t PanelMark(const PanelEntry& entry)
{
    const PanelDetails* details = entry.details.get();
    // A link's mark wins over the executable mark. Until its details are read, a dangling link
    // still shows '@'.
    if (entry.link)
        return details != nullptr && details->dangling ? L'!' : L'@';
    // Folders never get '*', and neither does a file whose details are not read yet.
    return details != nullptr && details->executable && !entry.folder ? L'*' : L' ';
}

std::wstring PanelSizeText(const PanelEntry& entry)
{
    // The checks run in this order so that ".." and folders show their kind before any details
    // exist.
    if (entry.name == "..")
        return L"<UP>";
    if (entry.folder)
        return L"<DIR>";
    if (entry.details == nullptr)
        return L"";
    if (entry.details->dangling)
        return L"<BROKEN>";
    // Each pass divides by 1024 and appends the next unit while the digits overflow the 8-cell
    // column. For example, 100000000 has nine digits and becomes 97656K. 5 << 40 becomes
    // 5368709120K (eleven characters) and then 5242880M. After T the text is kept however wide it
    // is.
    std::wstring bytes = std::to_wstring(entry.details->size);
    uintmax_t amount = entry.details->size;
    for (const wchar_t* unit = L"KMGT"; bytes.size() > static_cast<size_t>(SizeColumnCells) && *unit != 0; ++unit) {
        amount /= 1024;
        bytes = std::to_wstring(amount) + *unit;
    }
    return bytes;
}

std::wstring PanelDateText(time_t time)
{
    struct tm local;
    // A time that localtime_r cannot convert still fills the date column, with '?' marks.
    if (localtime_r(&time, &local) == nullptr)
        return std::wstring(DateColumnCells, L'?');
    wchar_t text[32];
    wcsftime(text, sizeof text / sizeof text[0], L"%d.%m.%y %H:%M", &local);
    return text;
}

std::wstring PanelNameText(const PanelEntry& entry, int cells)
{
    if (cells <= 0)
        return {};
    // The mark takes one cell and the name gets the rest.
    return PanelMark(entry) + CutToCells(LocaleToWide(entry.name), cells - 1);
}

std::wstring PanelInfoText(const PanelEntry& entry, int cells)
{
    const PanelDetails* details = entry.details.get();
    const bool dangling = details != nullptr && details->dangling;
    std::wstring name = LocaleToWide(entry.name);
    if (entry.link && details != nullptr)
        name += L" -> " + LocaleToWide(details->target);
    // A dangling link says so in words. Otherwise a folder keeps its "<DIR>" or "<UP>", and a file
    // with no details gets an empty kind.
    std::wstring kind = dangling ? L"dangling link" : PanelSizeText(entry);
    // A file with details shows its full byte count, without units.
    if (!entry.folder && !dangling && details != nullptr)
        kind = std::to_wstring(details->size);
    const std::wstring tail = L"  " + kind + (details != nullptr ? L"  " + PanelDateText(details->modified) : L"");
    /* The name gives way first, so the size and date stay in view. */
    const int tailCells = TextCells(tail);
    // Eight cells is the least room the name keeps before the tail is cut as well. For example,
    // with 40 cells and the 19-cell tail "  5  14.12.26 21:20", the name gets 21 cells.
    if (cells - tailCells >= 8)
        return CutToCells(name, cells - tailCells) + tail;
    return CutToCells(name + tail, cells);
}
