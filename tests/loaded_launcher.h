/* loaded_launcher.h: the built launcher module, loaded as the host loads it,
 * with its four entry points resolved; unloaded again when it goes. And
 * whether a module that a test ran is still loaded. */
#ifndef TESTS_LOADED_LAUNCHER_H
#define TESTS_LOADED_LAUNCHER_H

#include "host.h"

#include <string>

struct LoadedLauncher {
    void* handle = nullptr;
    SetStartupInfoFunction SetStartupInfo = nullptr;
    GetPluginInfoFunction GetPluginInfo = nullptr;
    OpenPluginFunction OpenPlugin = nullptr;
    OpenFilePluginFunction OpenFilePlugin = nullptr;

    /* The launcher module that the build made. */
    LoadedLauncher();
    /* The launcher module at path. */
    explicit LoadedLauncher(const char* path);
    ~LoadedLauncher();
    LoadedLauncher(const LoadedLauncher&) = delete;
    LoadedLauncher& operator=(const LoadedLauncher&) = delete;

    /* Whether the module loaded with all four entry points. */
    bool Loaded() const { return SetStartupInfo && GetPluginInfo && OpenPlugin && OpenFilePlugin; }
};

/* Whether the module at path is loaded in this process. */
bool ModuleStillLoaded(const std::string& path);

#endif
