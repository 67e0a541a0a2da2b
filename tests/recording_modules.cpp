/* recording_modules.cpp: the test loader's LoadLibraryA, GetProcAddress and
 * FreeLibrary, over the dynamic linker. */
#include "recording_modules.h"

#include <dlfcn.h>

RecordedModules recordedModules;

void ResetRecordedModules() { recordedModules = RecordedModules{}; }

HMODULE LoadLibraryA(const char* name)
{
    recordedModules.loadRequests.emplace_back(name);
    HMODULE module = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr)
        ++recordedModules.loaded;
    return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module)
{
    --recordedModules.loaded;
    return dlclose(module) == 0;
}
