/* launcher_path.cpp: launcher.so found from the running program's folder. */
#include "launcher_path.h"

#include <limits.h>
#include <unistd.h>

std::string LauncherBesideProgram()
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
