/* loaded_launcher.h: the built launcher module, loaded as the host loads it
 * (applet-run's loader, loader.h), with its four entry points resolved;
 * unloaded again when it goes. loader.h's StillLoaded tells whether a
 * module that a test ran is still loaded. */
#ifndef TESTS_LOADED_LAUNCHER_H
#define TESTS_LOADED_LAUNCHER_H

#include "loader.h"

struct LoadedLauncher : Launcher {
    /* The launcher module that the build made. */
    LoadedLauncher();
    /* The launcher module at path. */
    explicit LoadedLauncher(const char* path);
    ~LoadedLauncher();
    LoadedLauncher(const LoadedLauncher&) = delete;
    LoadedLauncher& operator=(const LoadedLauncher&) = delete;

    /* Whether the module loaded with all four entry points. */
    bool Loaded() const { return handle != nullptr; }
};

#endif
