/* loaded_launcher.cpp: loading launcher.so the way the host does. */
#include "loaded_launcher.h"

#include "module_paths.h"

#include <dlfcn.h>
#include <stdio.h>

LoadedLauncher::LoadedLauncher()
{
    handle = dlopen(launcherModule, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        fprintf(stderr, "cannot load %s: %s\n", launcherModule, dlerror());
        return;
    }
    SetStartupInfo = reinterpret_cast<SetStartupInfoFunction>(dlsym(handle, "SetStartupInfo"));
    GetPluginInfo = reinterpret_cast<GetPluginInfoFunction>(dlsym(handle, "GetPluginInfo"));
    OpenPlugin = reinterpret_cast<OpenPluginFunction>(dlsym(handle, "OpenPlugin"));
    OpenFilePlugin = reinterpret_cast<OpenFilePluginFunction>(dlsym(handle, "OpenFilePlugin"));
}

LoadedLauncher::~LoadedLauncher()
{
    if (handle != nullptr)
        dlclose(handle);
}
