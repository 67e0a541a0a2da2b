/* recording_modules.h: module loading for unit tests, linked in place of the
 * platform's. It loads for real, and records every name asked for and every
 * module still loaded, so a test sees what a unit loaded and whether it
 * unloaded it again; on Windows also the thread's error mode at each load,
 * which decides whether the system may show a box of its own. */
#ifndef TESTS_RECORDING_MODULES_H
#define TESTS_RECORDING_MODULES_H

#include "platform.h"

#include <string>
#include <vector>

struct RecordedModules {
    std::vector<std::string> loadRequests; /* every LoadLibraryA name, in order */
    int loaded = 0;                        /* modules loaded and not yet freed */
#ifdef _WIN32
    std::vector<DWORD> errorModes;         /* the thread's error mode at each LoadLibraryA */
#endif
};

extern RecordedModules recordedModules;

void ResetRecordedModules();

#endif
