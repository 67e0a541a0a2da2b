/* stdcall_entry.c: FarMain defined as __stdcall in so many words. Compiled by
 * every 32-bit x86 Windows compiler: it compiles only where applet.h declares
 * FarMain with that same convention. */
#include <applet.h>

int __stdcall FarMain(const StartupInfo* info, intptr_t count, const char* const* vector, intptr_t reserved)
{
    return info == 0 || count == 0 || vector == 0 || reserved != 0;
}
