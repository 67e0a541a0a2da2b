/* hello.c: an applet that says hello through the host's message service,
 * with its own path and the first argument it was given. */
#include <applet.h>

#include <stddef.h>

int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector,
                     intptr_t reserved)
{
    (void)reserved;
    const char* lines[4];
    lines[0] = "Hello";                 /* the first line is the title */
    lines[1] = "I am";
    lines[2] = vector[0];               /* this module's full path */
    lines[3] = count > 1 ? vector[1] : "and you gave me no argument";
    info->Message(info->ModuleNumber, MessageOkButton, NULL, lines, 4, 0);
    return 0;
}
