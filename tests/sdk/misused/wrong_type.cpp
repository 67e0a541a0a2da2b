/* wrong_type.cpp: a FarMain with C linkage whose arguments are not the
 * declaration's, in C++, which must refuse it at compile time. */
#include <applet.h>

extern "C" int HOSTCALL FarMain(const StartupInfo* info, int count)
{
    return info == nullptr || count == 0;
}
