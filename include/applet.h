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

/* How FarMain is exported. A Windows module made by a GNU-style compiler
 * (mingw-w64, or clang for a GNU target) exports it by this mark alone, and
 * its linker's --kill-at drops the 32-bit decoration (FarMain@16).
 * Microsoft's compilers take the undecorated name from the kit's
 * module-definition file instead; elsewhere it is any module's export. */
#if defined(_WIN32) && defined(__GNUC__)
#define APPLET_EXPORT __attribute__((dllexport))
#else
#define APPLET_EXPORT MODULE_EXPORT
#endif

/* The entry point itself, as each applet defines and exports it. A compiler
 * that refuses a FarMain shows the next line as the declaration it conflicts
 * with, with what the definition must say. */
APPLET_EXPORT int HOSTCALL FarMain(/* define it with HOSTCALL, exactly as declared here (HOSTCALL is __stdcall on 32-bit Windows) */
                                   const StartupInfo* info, intptr_t count, const char* const* vector,
                                   intptr_t reserved);

#ifdef __cplusplus
}
#endif

#endif
