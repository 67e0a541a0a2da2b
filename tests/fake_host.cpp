/* fake_host.cpp: the recording services of the test host. */
#include "fake_host.h"

#include "conversions.h"
#include "message_lines.h"

#include <string.h>

namespace {

// The module number is this FakeHost's address, set by its constructor, so the cast back holds
// only while that FakeHost lives.
FakeHost* HostOf(HostWord moduleNumber) { return reinterpret_cast<FakeHost*>(moduleNumber); }

int HOSTCALL RecordMessage(HostWord moduleNumber, uint32_t flags, const char* helpTopic, const char* const* lines,
                  int lineCount, int buttonCount)
{
    FakeHost* host = HostOf(moduleNumber);
    /* The lines as the host's own message service takes them. */
    MessageCall call{moduleNumber, flags, helpTopic, lines, lineCount, buttonCount,
                     MessageLines(flags, lines, lineCount), {}};
    // With MessageOneText, lines is one text and not an array, so entries are copied only
    // otherwise; a negative lineCount copies none.
    if ((flags & MessageOneText) == 0 && lines != nullptr)
        call.linePointers.assign(lines, lines + (lineCount > 0 ? lineCount : 0));
    host->messages.push_back(call);
    return host->messageResult;
}

int HOSTCALL RecordDialog(HostWord moduleNumber, int x, int y, int width, int height, const char* helpTopic,
                 DialogItem* items, int count)
{
    FakeHost* host = HostOf(moduleNumber);
    // The items are copied before onDialog runs, so the record keeps them as the dialog opened
    // even when onDialog changes them.
    host->dialogs.push_back({moduleNumber, x, y, width, height, helpTopic, items,
                             std::vector<DialogItem>(items, items + (count > 0 ? count : 0))});
    return host->onDialog ? host->onDialog(items, count) : -1;
}

} // namespace

FakeHost::FakeHost()
{
    memset(&info, 0, sizeof info);
    memset(&table, 0, sizeof table);
    // The table is zeroed first, so any service not set here stays null; info points at this
    // object's own table and address, which is why copying is deleted.
    table.StructSize = sizeof table;
    table.TextToInteger = HostTextToInteger;
    table.IntegerToText = HostIntegerToText;
    info.StructSize = sizeof info;
    info.ModuleNumber = reinterpret_cast<HostWord>(this);
    info.Dialog = RecordDialog;
    info.Message = RecordMessage;
    info.FunctionTable = &table;
}
