/* launcher.cpp: the plug-in's four entry points.
 *
 * The host hands over its StartupInfo once; the launcher keeps a copy, with a
 * copy of the function table, and gives that copy to every applet, so applets
 * reach the host as the launcher. "run module args" is split into arguments,
 * the module is made a full path and run: loaded, its FarMain called once,
 * unloaded. A file opened from a panel is run the same way with its own name
 * as the only argument. Failures are reported only by the handle values. */
#include "launcher.h"

#include "applet.h"
#include "host.h"
#include "platform.h"
#include "split_arguments.h"

#include <string.h>

namespace {

/* Static storage: zero at load, written only by SetStartupInfo and
 * GetPluginInfo, alive as long as the launcher is loaded. */
StartupInfo startupCopy;             /* what every applet receives */
HostFunctionTable functionTableCopy; /* startupCopy's table */
char prefixBuffer[4];                /* "run", the command prefix */

/* The longest full path a module may have, NUL included. */
constexpr DWORD FullPathSize = 260;

/* The applet's entry, from the address that GetProcAddress gives. The cast
 * goes through void (*)(void), the type that stands for any function, since
 * the lookup's own type is not the entry's. */
FarMainFunction FarMainAt(FARPROC address)
{
    return reinterpret_cast<FarMainFunction>(reinterpret_cast<void (*)(void)>(address));
}

#ifdef _WIN32
/* Loads the module name, or gives null. Windows may show a box of its own when
 * an image is bad or a dependency is missing; with the thread's error mode set
 * the load fails quietly instead, and the host's mode comes back after. An
 * .exe loads too, but its code expects its own process's start-up and is
 * never called: only a DLL counts as loaded. */
HMODULE LoadModule(const char* name)
{
    DWORD previousMode = GetThreadErrorMode();
    SetThreadErrorMode(previousMode | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    HMODULE module = LoadLibraryA(name);
    SetThreadErrorMode(previousMode, nullptr);
    if (module == nullptr)
        return nullptr;
    const char* image = reinterpret_cast<const char*>(module);
    const IMAGE_NT_HEADERS* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    if ((headers->FileHeader.Characteristics & IMAGE_FILE_DLL) == 0) {
        FreeLibrary(module);
        return nullptr;
    }
    return module;
}
#else
/* The platform's loader refuses whatever is not a shared library itself. */
HMODULE LoadModule(const char* name) { return LoadLibraryA(name); }
#endif

/* Runs the module name with count arguments from vector, whose entry 0 is
 * name: loads it, calls its FarMain once and unloads it. Returns
 * PluginAppletRan when FarMain was called, else PluginNoPanel, having loaded
 * nothing or unloaded what it loaded. */
intptr_t RunModule(const char* name, intptr_t count, const char* const* vector)
{
    HMODULE module = LoadModule(name);
    if (module == nullptr)
        return PluginNoPanel;
    const FarMainFunction farMain = FarMainAt(GetProcAddress(module, "FarMain"));
    if (farMain == nullptr) {
        FreeLibrary(module);
        return PluginNoPanel;
    }
    farMain(&startupCopy, count, vector, 0);
    FreeLibrary(module);
    return PluginAppletRan;
}

} // namespace

void HOSTCALL SetStartupInfo(const StartupInfo* info)
{
    memcpy(&startupCopy, info, sizeof startupCopy);
    memcpy(&functionTableCopy, info->FunctionTable, sizeof functionTableCopy);
    startupCopy.FunctionTable = &functionTableCopy;
}

void HOSTCALL GetPluginInfo(PluginInfo* info)
{
    info->StructSize = sizeof(PluginInfo);
    lstrcpyA(prefixBuffer, "run");
    info->CommandPrefix = prefixBuffer;
}

/* Runs the file name, offered from a panel, with its name as the only
 * argument. data and dataSize, the file's first bytes as the host read them,
 * are never read: whether the file is a module is the loader's to say. */
intptr_t HOSTCALL OpenFilePlugin(const char* name, const void*, int)
{
    if (name == nullptr)
        return PluginNoPanel;
    const char* const vector[1] = {name};
    return RunModule(name, 1, vector);
}

/* Runs the command text "module args": the module by its full path, with the
 * arguments as split. Always PluginNoPanel; every block is freed on return. */
intptr_t HOSTCALL OpenPlugin(int, const char* commandText)
{
    int count = 0;
    char** vector = nullptr;
    char* text = SplitArguments(commandText, &count, &vector);
    if (text == nullptr)
        return PluginNoPanel;
    if (vector != nullptr) {
        /* A name without a folder is looked for in the current folder only,
         * never along the library search path. A name that cannot be made a
         * full path, or whose path does not fit, runs nothing. */
        char fullPath[FullPathSize];
        const DWORD length = GetFullPathNameA(vector[0], FullPathSize, fullPath, nullptr);
        if (length != 0 && length < FullPathSize) {
            vector[0] = fullPath;
            RunModule(fullPath, count, vector);
        }
        HeapFree(GetProcessHeap(), 0, vector);
    }
    HeapFree(GetProcessHeap(), 0, text);
    return PluginNoPanel;
}

/* The host resolves the entry points by these types: each must match exactly. */
[[maybe_unused]] constexpr SetStartupInfoFunction setStartupInfoMatches = &SetStartupInfo;
[[maybe_unused]] constexpr GetPluginInfoFunction getPluginInfoMatches = &GetPluginInfo;
[[maybe_unused]] constexpr OpenPluginFunction openPluginMatches = &OpenPlugin;
[[maybe_unused]] constexpr OpenFilePluginFunction openFilePluginMatches = &OpenFilePlugin;
