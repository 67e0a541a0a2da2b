/* modules.cpp: loading shared libraries, over the dynamic linker. */
#include "platform.h"

#include <dlfcn.h>

HMODULE LoadLibraryA(const char* name)
{
    /* RTLD_NOW: a module whose symbols cannot all be bound fails here rather
     * than in the middle of its run. RTLD_LOCAL: its symbols stay its own. */
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) { return dlclose(module) == 0; }
