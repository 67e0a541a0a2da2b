/* loader.h: what applet-run asks of the system's loader: the launcher module
 * loaded as a host loads it, and, about an applet module, its full path as
 * the launcher makes it, why the loader refused it and whether it is still
 * loaded after its run. */
#ifndef RUNNER_LOADER_H
#define RUNNER_LOADER_H

#include "host.h"

#include <string>

struct Launcher {
    void* handle;
    SetStartupInfoFunction SetStartupInfo;
    GetPluginInfoFunction GetPluginInfo;
    OpenPluginFunction OpenPlugin;
    OpenFilePluginFunction OpenFilePlugin;
};

/* launcher.so (launcher.dll) beside this program, as in the build tree and in
 * the Windows kit; else, on Linux, ../lib/applet_launcher/launcher.so from
 * this program's folder, as installed. UTF-8. */
std::string DefaultLauncherPath();

/* Loads the launcher at path (UTF-8) with its four entry points; false with
 * the reason in *error, nothing left loaded. */
bool LoadLauncher(const std::string& path, Launcher* launcher, std::string* error);

/* Unloads a launcher that LoadLauncher loaded. */
void UnloadLauncher(Launcher* launcher);

/* Sets the system's file calls to take the modules' own code page, as the
 * host does before it calls a plug-in (Windows; nothing elsewhere). */
void UseModuleCodePage();

/* The full path that the launcher makes of a module name (code page 866),
 * through the same system call; false when it cannot be made. */
bool ModuleFullPath(const std::string& name, std::string* path);

/* A code page 866 module name as the system's file calls take it. */
std::string FileSystemName(const std::string& name);

/* Forgets the loader's last error, before a run. */
void ClearLoaderError();

/* Why the loader last refused a module since ClearLoaderError; empty when it
 * refused none. On Windows this is the thread's last error when it is one
 * of the loader's: read it only when the applet showed nothing, since an
 * applet's own calls leave errors of their own. */
std::string LoaderError();

/* Whether the module (named as the system's file calls take it) is still
 * loaded in this process. */
bool StillLoaded(const std::string& fileSystemName);

#endif
