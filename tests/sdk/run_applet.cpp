/* run_applet.cpp: runs one "run" command through a launcher module, as the
 * host would, with the fake host, and prints what the applet showed: each
 * message's lines, one per line of output. For trying an applet without a
 * terminal, and for the test of the applet SDK.
 *   run_applet LAUNCHER_MODULE COMMAND_TEXT
 * Exit status: 0 when the command ran, 1 when the launcher cannot be loaded,
 * 2 for a wrong use. */
#include "fake_host.h"
#include "host.h"

#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: run_applet LAUNCHER_MODULE COMMAND_TEXT\n");
        return 2;
    }
    void* launcher = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto setStartupInfo = reinterpret_cast<SetStartupInfoFunction>(
        launcher != nullptr ? dlsym(launcher, "SetStartupInfo") : nullptr);
    auto openPlugin =
        reinterpret_cast<OpenPluginFunction>(launcher != nullptr ? dlsym(launcher, "OpenPlugin") : nullptr);
    if (setStartupInfo == nullptr || openPlugin == nullptr) {
        fprintf(stderr, "run_applet: cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    FakeHost host;
    setStartupInfo(&host.info);
    openPlugin(0, argv[2]);
    for (const MessageCall& message : host.messages)
        for (const std::string& line : message.texts)
            printf("%s\n", line.c_str());
    dlclose(launcher);
    return 0;
}
