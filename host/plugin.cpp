/* plugin.cpp: the plug-in's loading: dlopen, its four entry points, the
 * StartupInfo with the host's services and conversions, its prefix. */
#include "plugin.h"

#include "applet_run.h"
#include "conversions.h"

#include <dlfcn.h>
#include <limits.h>
#include <string.h>
#include <unistd.h>

#include <utility>

namespace {

/* Handed to the plug-in, which copies both; kept for as long as it may
 * still read them. */
HostFunctionTable functionTable;
StartupInfo startupInfo;

void FillStartupInfo(HostState* state)
{
    memset(&functionTable, 0, sizeof functionTable);
    functionTable.StructSize = sizeof functionTable;
    functionTable.TextToInteger = HostTextToInteger;
    functionTable.IntegerToText = HostIntegerToText;
    memset(&startupInfo, 0, sizeof startupInfo);
    startupInfo.StructSize = sizeof startupInfo;
    /* It comes back as the first argument of every service call. */
    startupInfo.ModuleNumber = reinterpret_cast<HostWord>(state);
    startupInfo.Dialog = RunDialogService;
    startupInfo.Message = RunMessageService;
    startupInfo.FunctionTable = &functionTable;
}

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

std::string DefaultPluginPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "./launcher.so";
    std::string folder(self, static_cast<size_t>(length));
    folder.resize(folder.rfind('/') + 1);
    const std::string beside = folder + "launcher.so";
    if (access(beside.c_str(), F_OK) == 0)
        return beside;
    /* The install's own layout, from cmake/install.cmake, which puts it there. */
    return folder + INSTALLED_PLUGIN_PATH;
}

bool LoadPlugin(const std::string& path, HostState* state, Plugin* plugin, std::string* error)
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
    FillStartupInfo(state);
    setStartupInfo(&startupInfo);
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

HostState* HostStateOf(HostWord moduleNumber)
{
    if (moduleNumber == 0 || moduleNumber != startupInfo.ModuleNumber)
        return nullptr;
    return reinterpret_cast<HostState*>(moduleNumber);
}

void UnloadPlugin(Plugin* plugin)
{
    if (plugin->handle != nullptr)
        dlclose(plugin->handle);
    *plugin = Plugin{};
}
