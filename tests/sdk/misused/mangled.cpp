/* mangled.cpp: a C++ FarMain whose parameters are not the declaration's
 * (they lack its const) and that lacks extern "C": C++ takes it for a
 * function of its own, with a mangled name, and the module has no FarMain to
 * export. */
#include <applet.h>

int FarMain(StartupInfo* info, intptr_t count, char** vector, intptr_t reserved)
{
    return info == nullptr || count == 0 || vector == nullptr || reserved != 0;
}
