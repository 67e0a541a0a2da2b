/* run_applet.cpp: runs one "run" command through a launcher module, as the
 * host would, with the fake host, and prints what the applet showed: each
 * message's lines, one per line of output. For trying an applet without a
 * terminal, and for the tests of the applet kit and of an applet under gdb.
 *   run_applet LAUNCHER_MODULE COMMAND_TEXT
 * Exit status: 0 when the command ran, 1 when the launcher cannot be loaded,
 * 2 for a wrong use. */
#include "fake_host.h"
#include "loaded_launcher.h"

#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: run_applet LAUNCHER_MODULE COMMAND_TEXT\n");
        return 2;
    }
    LoadedLauncher launcher(argv[1]);
    if (!launcher.Loaded())
        return 1;
    FakeHost host;
    launcher.SetStartupInfo(&host.info);
    launcher.OpenPlugin(0, argv[2]);
    for (const MessageCall& message : host.messages)
        for (const std::string& line : message.texts)
            printf("%s\n", line.c_str());
    return 0;
}
