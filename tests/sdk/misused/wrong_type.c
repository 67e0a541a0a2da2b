/* wrong_type.c: a FarMain whose arguments are not the declaration's: C must
 * refuse it at compile time. */
#include <applet.h>

int HOSTCALL FarMain(const StartupInfo* info, int count)
{
    return info == 0 || count == 0;
}
