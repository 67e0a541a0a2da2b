/* launcher.h: the four entry points that the plug-in exports to the host.
 *
 * The host calls them in this order: SetStartupInfo once, before anything
 * else; GetPluginInfo any number of times; then OpenPlugin for the text of each
 * "run" command and OpenFilePlugin for each file opened from a panel. Each
 * matches its type in host.h, which is how the host resolves it. */
#ifndef LAUNCHER_H
#define LAUNCHER_H

#include "host.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Keeps a copy of info and of its function table for every applet run. */
MODULE_EXPORT void HOSTCALL SetStartupInfo(const StartupInfo* info);

/* Writes the record's size and the command prefix "run"; no other field. */
MODULE_EXPORT void HOSTCALL GetPluginInfo(PluginInfo* info);

/* Runs the command text "module args": the module by its full path, with the
 * arguments as split. openFrom is not read. Always PluginNoPanel; every block
 * taken is freed on return. */
MODULE_EXPORT intptr_t HOSTCALL OpenPlugin(int openFrom, const char* commandText);

/* Runs the module file name, opened from a panel, with its name as the only
 * argument. data and dataSize, the file's first bytes as the host read them,
 * are never read. Returns PluginAppletRan when FarMain was called, else
 * PluginNoPanel, having loaded nothing or unloaded what it loaded. */
MODULE_EXPORT intptr_t HOSTCALL OpenFilePlugin(const char* name, const void* data, int dataSize);

#ifdef __cplusplus
}
#endif

#endif
