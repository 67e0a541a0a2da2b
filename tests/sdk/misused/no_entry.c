/* no_entry.c: an applet's source that defines no FarMain: the module must not
 * be made. */
#include <applet.h>

int ShowNothing(const StartupInfo* info) { return info == 0; }
