/* startup_info.cpp: a host's StartupInfo and function table, filled. */
#include "startup_info.h"

#include "conversions.h"

#include <string.h>

void FillStartupInfo(StartupInfo* info, HostFunctionTable* table, HostWord moduleNumber, DialogFunction dialog,
                     MessageFunction message)
{
    // Zeroing the whole table first leaves every entry other than StructSize and the two
    // conversions null.
    memset(table, 0, sizeof *table);
    table->StructSize = sizeof *table;
    table->TextToInteger = HostTextToInteger;
    table->IntegerToText = HostIntegerToText;
    // The record is zeroed the same way, so only the fields set below are non-zero, and
    // FunctionTable points at the table filled just above.
    memset(info, 0, sizeof *info);
    info->StructSize = sizeof *info;
    info->ModuleNumber = moduleNumber;
    info->Dialog = dialog;
    info->Message = message;
    info->FunctionTable = table;
}
