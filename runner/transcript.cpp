/* transcript.cpp: showings into transcript lines. */
#include "transcript.h"

#include "cp866.h"
#include "utf8.h"

#include <stdio.h>
#include <string.h>

namespace {

// Each byte in [from, to) is mapped to the glyph the host shows for it and appended as UTF-8, so
// control bytes appear as glyphs rather than raw bytes.
std::string Visible(const std::string& text, size_t from, size_t to)
{
    std::string shown;
    for (size_t i = from; i < to; ++i)
        AppendUtf8(shown, static_cast<uint32_t>(Cp866ToVisible(static_cast<unsigned char>(text[i]))));
    return shown;
}

// Null for any type not listed, which makes ItemLine print "type-N" instead.
const char* TypeName(int type)
{
    switch (type) {
    case ItemText:
        return "text";
    case ItemBox:
        return "box";
    case ItemEdit:
        return "edit";
    case ItemButton:
        return "button";
    case ItemCheckBox:
        return "checkbox";
    case ItemRadioButton:
        return "radio";
    default:
        return nullptr;
    }
}

std::string TextOf(const DialogItem& item)
{
    // Data may fill all ItemTextSize bytes with no terminator, and strnlen keeps the read inside
    // the field.
    return std::string(item.Data, strnlen(item.Data, ItemTextSize));
}

std::string Hex(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

std::string ItemLine(const DialogItem& item, int index, bool focus, const ModuleNames& module)
{
    // For the sample's name field with the focus, this gives:   #2 edit 2,2-21,2 focus "abc"
    std::string line = "  #" + std::to_string(index) + " ";
    const char* type = TypeName(item.Type);
    line += type != nullptr ? type : "type-" + std::to_string(item.Type);
    line += " " + std::to_string(item.X1) + "," + std::to_string(item.Y1);
    // The end corner is shown only when either of its coordinates is nonzero.
    if (item.X2 != 0 || item.Y2 != 0)
        line += "-" + std::to_string(item.X2) + "," + std::to_string(item.Y2);
    if (item.Flags != 0)
        line += " flags=" + Hex(item.Flags);
    if (item.Selected != 0)
        line += item.Type == ItemCheckBox ? " checked" : item.Type == ItemRadioButton ? " chosen" : " selected";
    if (focus)
        line += " focus";
    if (item.DefaultButton != 0)
        line += " default";
    return line + " " + Quoted(TextOf(item), module);
}

} // namespace

std::string Quoted(const std::string& text, const ModuleNames& module)
{
    std::string shown = "\"";
    size_t done = 0;
    while (done < text.size()) {
        size_t next = std::string::npos;
        size_t length = 0;
        // Each name is searched for from done, and the earliest match wins. On a tie, the earlier
        // name in module wins, which is why the list is longest first. Empty names are skipped.
        // With module {"/x/t.so"}, the text run /x/t.so becomes "run {module}".
        for (const std::string& name : module) {
            const size_t at = name.empty() ? std::string::npos : text.find(name, done);
            if (at < next)
                next = at, length = name.size();
        }
        // When no name matches, next becomes text.size() and length stays 0, so the rest of the
        // text is shown and the loop ends.
        if (next == std::string::npos)
            next = text.size();
        shown += Visible(text, done, next);
        if (next < text.size())
            shown += "{module}";
        done = next + length;
    }
    return shown + "\"";
}

std::string QuotedUtf8(const std::string& text)
{
    std::string shown = "\"";
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Only control bytes are swapped for glyphs; every other byte passes through unchanged,
        // including those of multibyte UTF-8 sequences.
        if (IsControlByte(byte))
            AppendUtf8(shown, static_cast<uint32_t>(Cp866ToVisible(byte)));
        else
            shown += c;
    }
    return shown + "\"";
}

std::string ItemLabel(const DialogItem* items, int index, const ModuleNames& module)
{
    return "#" + std::to_string(index) + " " + Quoted(TextOf(items[index]), module);
}

std::vector<std::string> DialogShowing(int x, int y, int width, int height, const DialogItem* items, int count,
                                       int focus, const ModuleNames& module)
{
    std::string head = "dialog " + std::to_string(width) + "x" + std::to_string(height);
    // -1,-1 is treated as no position, so the "at" part is left out.
    if (x != -1 || y != -1)
        head += " at " + std::to_string(x) + "," + std::to_string(y);
    // The first box item's text is taken as the title.
    for (int i = 0; i < count; ++i) {
        if (items[i].Type == ItemBox) {
            head += " " + Quoted(TextOf(items[i]), module);
            break;
        }
    }
    std::vector<std::string> lines{head};
    for (int i = 0; i < count; ++i)
        lines.push_back(ItemLine(items[i], i, i == focus, module));
    return lines;
}

std::vector<std::string> MessageShowing(uint32_t flags, int buttonCount, const MessageContent& content,
                                        const ModuleNames& module)
{
    std::vector<std::string> lines{"message flags=" + Hex(flags) + " buttons=" + std::to_string(buttonCount)};
    for (size_t i = 0; i < content.lines.size(); ++i)
        lines.push_back(std::string(i == 0 ? "  title " : "  line ") + Quoted(content.lines[i], module));
    for (const std::string& button : content.buttons)
        lines.push_back("  button " + Quoted(button, module));
    return lines;
}
