/* startup_info.h: the StartupInfo that a host hands the plug-in, filled the
 * same way by the console host and by applet-run: the record, and its table
 * of standard functions with the host's two conversions. */
#ifndef HOST_STARTUP_INFO_H
#define HOST_STARTUP_INFO_H

#include "host.h"

/* Fills *info and *table, every other field zero: info leads to table, and
 * to the dialog and message services given; moduleNumber comes back as the
 * first argument of every service call. */
void FillStartupInfo(StartupInfo* info, HostFunctionTable* table, HostWord moduleNumber, DialogFunction dialog,
                     MessageFunction message);

#endif
