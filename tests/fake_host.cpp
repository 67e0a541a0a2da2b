/* fake_host.cpp: the recording services of the test host. */
#include "fake_host.h"

#include "conversions.h"

#include <string.h>

namespace {

FakeHost* HostOf(HostWord moduleNumber) { return reinterpret_cast<FakeHost*>(moduleNumber); }

int HOSTCALL RecordMessage(HostWord moduleNumber, uint32_t flags, const char* helpTopic, const char* const* lines,
                  int lineCount, int buttonCount)
{
    FakeHost* host = HostOf(moduleNumber);
    MessageCall call{moduleNumber, flags, helpTopic, lines, lineCount, buttonCount, {}, {}};
    if (flags & MessageOneText) {
        const char* text = reinterpret_cast<const char*>(lines);
        for (int i = 0; i < lineCount; ++i) {
            const char* end = text + strcspn(text, "\n");
            call.texts.emplace_back(text, end);
            text = *end ? end + 1 : end;
        }
    } else {
        call.linePointers.assign(lines, lines + (lineCount > 0 ? lineCount : 0));
        for (const char* line : call.linePointers)
            call.texts.emplace_back(line);
    }
    host->messages.push_back(call);
    return host->messageResult;
}

int HOSTCALL RecordDialog(HostWord moduleNumber, int x, int y, int width, int height, const char* helpTopic,
                 DialogItem* items, int count)
{
    FakeHost* host = HostOf(moduleNumber);
    host->dialogs.push_back({moduleNumber, x, y, width, height, helpTopic, items,
                             std::vector<DialogItem>(items, items + (count > 0 ? count : 0))});
    return host->onDialog ? host->onDialog(items, count) : -1;
}

} // namespace

FakeHost::FakeHost()
{
    memset(&info, 0, sizeof info);
    memset(&table, 0, sizeof table);
    table.StructSize = sizeof table;
    table.TextToInteger = HostTextToInteger;
    table.IntegerToText = HostIntegerToText;
    info.StructSize = sizeof info;
    info.ModuleNumber = reinterpret_cast<HostWord>(this);
    info.Dialog = RecordDialog;
    info.Message = RecordMessage;
    info.FunctionTable = &table;
}
