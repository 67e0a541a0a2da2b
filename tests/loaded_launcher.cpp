/* loaded_launcher.cpp: loading the built launcher module the way the host
 * does, through the system's loader: LoadLibraryA on Windows, with the file
 * calls in the OEM code page, dlopen here. */
#include "loaded_launcher.h"

#include "module_paths.h"

#include <stdio.h>

#ifdef _WIN32
#include "platform.h"
#else
#include <dlfcn.h>
#endif

namespace {

/* Any function: what a lookup gives before the entry's own type is put on it. */
using AnyFunction = void (*)(void);

#ifdef _WIN32
void* Load(const char* path) { return LoadLibraryA(path); }
AnyFunction Find(void* module, const char* name)
{
    return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void Unload(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
const char* LastError() { return "LoadLibraryA failed"; }
#else
void* Load(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
AnyFunction Find(void* module, const char* name) { return reinterpret_cast<AnyFunction>(dlsym(module, name)); }
void Unload(void* module) { dlclose(module); }
const char* LastError() { return dlerror(); }
#endif

template <typename Entry> Entry EntryPoint(void* module, const char* name)
{
    return reinterpret_cast<Entry>(Find(module, name));
}

} // namespace

LoadedLauncher::LoadedLauncher() : LoadedLauncher(launcherModule) {}

LoadedLauncher::LoadedLauncher(const char* path)
{
#ifdef _WIN32
    /* The host sets the file calls to the OEM code page, the modules' own,
     * before it calls a plug-in. */
    SetFileApisToOEM();
#endif
    handle = Load(path);
    if (handle == nullptr) {
        fprintf(stderr, "cannot load %s: %s\n", path, LastError());
        return;
    }
    SetStartupInfo = EntryPoint<SetStartupInfoFunction>(handle, "SetStartupInfo");
    GetPluginInfo = EntryPoint<GetPluginInfoFunction>(handle, "GetPluginInfo");
    OpenPlugin = EntryPoint<OpenPluginFunction>(handle, "OpenPlugin");
    OpenFilePlugin = EntryPoint<OpenFilePluginFunction>(handle, "OpenFilePlugin");
}

LoadedLauncher::~LoadedLauncher()
{
    if (handle != nullptr)
        Unload(handle);
}

bool ModuleStillLoaded(const std::string& path)
{
#ifdef _WIN32
    return GetModuleHandleA(path.c_str()) != nullptr;
#else
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module != nullptr)
        dlclose(module);
    return module != nullptr;
#endif
}
