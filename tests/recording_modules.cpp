/* recording_modules.cpp: the test loader's LoadLibraryA and FreeLibrary. Each
 * loads and unloads for real, through the system's loader, and records what
 * it did. On Linux GetProcAddress comes with them, since one object of the
 * platform holds all three; on Windows the system's own serves. */
#include "recording_modules.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

RecordedModules recordedModules;

void ResetRecordedModules() { recordedModules = RecordedModules{}; }

namespace {

#ifdef _WIN32
/* The system's loader under other names than the two defined here. */
HMODULE LoadForReal(const char* name) { return LoadLibraryExA(name, nullptr, 0); }
BOOL FreeForReal(HMODULE module)
{
    using FreeFunction = BOOL(WINAPI*)(HMODULE);
    static const FreeFunction systemFree = reinterpret_cast<FreeFunction>(
        reinterpret_cast<void (*)(void)>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "FreeLibrary")));
    return systemFree(module);
}
#else
HMODULE LoadForReal(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }
BOOL FreeForReal(HMODULE module) { return dlclose(module) == 0; }
#endif

} // namespace

HMODULE WINAPI LoadLibraryA(const char* name)
{
    recordedModules.loadRequests.emplace_back(name);
#ifdef _WIN32
    recordedModules.errorModes.push_back(GetThreadErrorMode());
#endif
    HMODULE module = LoadForReal(name);
    if (module != nullptr)
        ++recordedModules.loaded;
    return module;
}

BOOL WINAPI FreeLibrary(HMODULE module)
{
    --recordedModules.loaded;
    return FreeForReal(module);
}

#ifdef _WIN32
/* The import table's entries for the two, which the system's import library
 * would otherwise bring along with its own definitions of both names. The
 * 32-bit C runtime's start-up code calls LoadLibraryA through them. */
#ifdef __i386__
#define IMPORT_ENTRY(name, argumentBytes) "__imp__" #name "@" #argumentBytes
#else
#define IMPORT_ENTRY(name, argumentBytes) "__imp_" #name
#endif
extern "C" {
extern decltype(&LoadLibraryA) const loadLibraryEntry asm(IMPORT_ENTRY(LoadLibraryA, 4));
extern decltype(&FreeLibrary) const freeLibraryEntry asm(IMPORT_ENTRY(FreeLibrary, 4));
decltype(&LoadLibraryA) const loadLibraryEntry = LoadLibraryA;
decltype(&FreeLibrary) const freeLibraryEntry = FreeLibrary;
}
#else
FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}
#endif
