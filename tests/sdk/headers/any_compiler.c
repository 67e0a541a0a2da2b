/* any_compiler.c: an applet's source as any author's compiler meets it, in C
 * or C++: both kit headers, every record and service type used, and FarMain
 * defined by its declaration's signature. Compiled, not run. */
#include <applet.h>
#include <host.h>

#include <stddef.h>

static int HOSTCALL Unused(HostWord moduleNumber, int x, int y, int width, int height, const char* helpTopic,
                           DialogItem* items, int count)
{
    return (int)moduleNumber + x + y + width + height + (helpTopic != NULL) + (items != NULL) + count;
}

int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector, intptr_t reserved)
{
    DialogItem item = {ItemButton, 1, 2, 3, 4, ItemFocusOn, 0, ItemCenterGroup, ItemDefaultOn, "Close"};
    DialogFunction dialog = info->Dialog != NULL ? info->Dialog : Unused;
    const char* lines[2];
    PluginInfo plugin;
    plugin.StructSize = sizeof plugin;
    plugin.CommandPrefix = "run";
    lines[0] = vector[0];
    lines[1] = plugin.CommandPrefix;
    if (count > 1 && reserved == 0)
        lines[1] = vector[1];
    info->Message(info->ModuleNumber, MessageOkButton, NULL, lines, 2, 0);
    dialog(info->ModuleNumber, -1, -1, 20, 5, NULL, &item, 1);
    return info->FunctionTable->TextToInteger(item.Data);
}
