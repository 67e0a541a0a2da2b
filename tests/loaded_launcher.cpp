/* loaded_launcher.cpp: the built launcher module loaded through applet-run's
 * loader, with the file calls in the modules' code page, as a host loads
 * it. */
#include "loaded_launcher.h"

#include "module_paths.h"

#include <stdio.h>

LoadedLauncher::LoadedLauncher() : LoadedLauncher(launcherModule) {}

LoadedLauncher::LoadedLauncher(const char* path) : Launcher{}
{
    UseModuleCodePage();
    std::string error;
    if (!LoadLauncher(path, this, &error))
        fprintf(stderr, "cannot load %s: %s\n", path, error.c_str());
}

LoadedLauncher::~LoadedLauncher()
{
    if (handle != nullptr)
        UnloadLauncher(this);
}
