/* cdecl_entry.c: FarMain of the right type but without HOSTCALL. Where that
 * is __stdcall (32-bit x86 Windows) the caller would pop what FarMain already
 * popped: compiling it must fail there, and it is a sound applet elsewhere.
 * The source forgets the include, which the kit supplies. */
#include <stdint.h>

int FarMain(const StartupInfo* info, intptr_t count, const char* const* vector, intptr_t reserved)
{
    return info == 0 || count == 0 || vector == 0 || reserved != 0;
}
