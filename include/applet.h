/* applet.h: the entry point that every applet exports and the launcher calls.
 *
 * An applet is a shared library exporting FarMain under exactly that name. The
 * launcher loads it, calls FarMain once and unloads it. Every argument is one
 * machine word:
 *   info     the launcher's StartupInfo copy, the applet's only way to the host;
 *   count    the number of entries in vector, at least 1 (a signed 32-bit value);
 *   vector   count pointers to NUL-terminated texts, entry 0 the module's path;
 *            no null entry follows the last one;
 *   reserved always 0.
 * The result is ignored by the launcher; the system's applets return 0. */
#ifndef APPLET_H
#define APPLET_H

#include "host.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int(HOSTCALL* FarMainFunction)(const StartupInfo* info, intptr_t count, const char* const* vector,
                                       intptr_t reserved);

/* The entry point itself, as each applet defines and exports it. */
MODULE_EXPORT int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector,
                                   intptr_t reserved);

#ifdef __cplusplus
}
#endif

#endif
