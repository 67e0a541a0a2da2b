/* plugin.h: loading the plug-in and handing it the host's StartupInfo. */
#ifndef HOST_PLUGIN_H
#define HOST_PLUGIN_H

#include "host.h"

#include <string>

struct Plugin {
    void* handle = nullptr;                       /* from dlopen */
    OpenPluginFunction openPlugin = nullptr;          /* runs command-line text */
    OpenFilePluginFunction openFilePlugin = nullptr;  /* is offered a file */
    std::string prefix;                           /* its command prefix, code page 866 */
};

/* Loads the plug-in at path, resolves its four entry points, gives it
 * startupInfo (the host's, which must outlive the plug-in) and reads its
 * command prefix. On failure returns false with the reason in *error,
 * nothing left loaded. */
bool LoadPlugin(const std::string& path, const StartupInfo* startupInfo, Plugin* plugin, std::string* error);

/* Unloads a loaded plug-in; does nothing for one that is not loaded. */
void UnloadPlugin(Plugin* plugin);

#endif
