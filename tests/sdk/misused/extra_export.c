/* extra_export.c: a sound FarMain beside a helper marked for export, as
 * Windows and Linux compilers each mark one. */
#include <applet.h>

#ifdef _WIN32
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
int ShownExtra(int value)
{
    return value + 1;
}

int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector, intptr_t reserved)
{
    return ShownExtra(info == 0 || count == 0 || vector == 0 || reserved != 0);
}
