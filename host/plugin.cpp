/* plugin.cpp: the plug-in's loading: dlopen, its four entry points, the
 * host's StartupInfo handed over, its prefix. */
#include "plugin.h"

#include <dlfcn.h>
#include <string.h>

#include <utility>

namespace {

/* Looks up an entry point; false with the reason when it is missing. */
template <typename Function>
bool Resolve(void* handle, const char* name, const std::string& path, Function* function, std::string* error)
{
    *function = reinterpret_cast<Function>(dlsym(handle, name));
    if (*function != nullptr)
        return true;
    *error = path + ": the plug-in has no entry point " + name;
    return false;
}

} // namespace

bool LoadPlugin(const std::string& path, const StartupInfo* startupInfo, Plugin* plugin, std::string* error)
{
    /* A name without a slash would send dlopen along the library search path. */
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        *error = "cannot load the plug-in: " + std::string(reason != nullptr ? reason : file);
        return false;
    }
    SetStartupInfoFunction setStartupInfo = nullptr;
    GetPluginInfoFunction getPluginInfo = nullptr;
    Plugin loaded;
    loaded.handle = handle;
    if (!Resolve(handle, "SetStartupInfo", file, &setStartupInfo, error) ||
        !Resolve(handle, "GetPluginInfo", file, &getPluginInfo, error) ||
        !Resolve(handle, "OpenPlugin", file, &loaded.openPlugin, error) ||
        !Resolve(handle, "OpenFilePlugin", file, &loaded.openFilePlugin, error)) {
        dlclose(handle);
        return false;
    }
    setStartupInfo(startupInfo);
    PluginInfo info;
    memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    getPluginInfo(&info);
    if (info.CommandPrefix == nullptr || info.CommandPrefix[0] == '\0') {
        *error = file + ": the plug-in declares no command prefix";
        dlclose(handle);
        return false;
    }
    loaded.prefix = info.CommandPrefix;
    *plugin = std::move(loaded);
    return true;
}

void UnloadPlugin(Plugin* plugin)
{
    if (plugin->handle != nullptr)
        dlclose(plugin->handle);
    *plugin = Plugin{};
}
