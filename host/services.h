/* services.h: the dialog and message services that the host offers the
 * plug-in in its StartupInfo, and the message box the host uses itself.
 * Both services find the host's state from the module number they are
 * called with (see HostStateOf in plugin.h). */
#ifndef HOST_SERVICES_H
#define HOST_SERVICES_H

#include "host.h"

#include <string>
#include <vector>

struct HostState;

extern "C" {

/* The dialog service: shows count items, width x height cells, centred when
 * x and y are -1; returns the closing index or -1 and writes the user's
 * changes back into items. Returns -1 at once when the terminal is not
 * started, the module number is not the host's, or there is nothing to
 * show. */
int HOSTCALL HostDialog(HostWord moduleNumber, int x, int y, int width, int height, const char* helpTopic,
                        DialogItem* items, int count);

/* The message service: shows the lines (code page 866), the first as the
 * title and the last buttonCount as buttons (MessageContentOf); returns the
 * index among the buttons of the one chosen with Enter or Space (0 when there
 * is none), -1 when cancelled with Esc, when the terminal is not started or
 * the module number is not the host's. */
int HOSTCALL HostMessage(HostWord moduleNumber, uint32_t flags, const char* helpTopic,
                         const char* const* lines, int lineCount, int buttonCount);
}

/* Shows a message of lines ready for the terminal, the first as its title,
 * with its buttons side by side under them, over the main screen. Lines that
 * do not fit scroll; lines too wide are cut with "…". Returns as HostMessage
 * does. */
int ShowMessageBox(HostState& state, const std::vector<std::wstring>& lines,
                   const std::vector<std::wstring>& buttons);

#endif
