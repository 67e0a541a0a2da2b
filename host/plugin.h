/* plugin.h: loading the plug-in and handing it the host's services. */
#ifndef HOST_PLUGIN_H
#define HOST_PLUGIN_H

#include "host.h"

#include <string>

struct HostState;

struct Plugin {
    void* handle = nullptr;                       /* from dlopen */
    OpenPluginFunction openPlugin = nullptr;          /* runs command-line text */
    OpenFilePluginFunction openFilePlugin = nullptr;  /* is offered a file */
    std::string prefix;                           /* its command prefix, code page 866 */
};

/* launcher.so beside the running host binary, as in the build tree; else
 * where cmake --install puts it, found from the binary's folder
 * (../lib/applet_launcher/launcher.so), so that an installed prefix may move. */
std::string DefaultPluginPath();

/* Loads the plug-in at path, resolves its four entry points, gives it the
 * host's StartupInfo and reads its command prefix. The module number in the
 * StartupInfo stands for state, which the services then serve. On failure
 * returns false with the reason in *error, nothing left loaded. */
bool LoadPlugin(const std::string& path, HostState* state, Plugin* plugin, std::string* error);

/* The state that a service call's module number stands for; null for a
 * number that the host never gave out, so a module passing another number
 * is refused rather than followed. */
HostState* HostStateOf(HostWord moduleNumber);

/* Unloads a loaded plug-in; does nothing for one that is not loaded. */
void UnloadPlugin(Plugin* plugin);

#endif
