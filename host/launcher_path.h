/* launcher_path.h: where a program of ours (the console host, applet-run)
 * finds launcher.so by default. Linux only: on Windows applet-run takes the
 * launcher.dll beside it. */
#ifndef HOST_LAUNCHER_PATH_H
#define HOST_LAUNCHER_PATH_H

#include <string>

/* launcher.so beside the running program, as in the build tree; else where
 * cmake --install puts it, found from the program's folder
 * (../lib/applet_launcher/launcher.so), so that an installed prefix may
 * move. */
std::string LauncherBesideProgram();

#endif
