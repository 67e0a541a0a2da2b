/* services.h: the dialog and message services that the host offers the
 * plug-in in its StartupInfo, and the message box the host uses itself. */
#ifndef HOST_SERVICES_H
#define HOST_SERVICES_H

#include "host.h"

#include <string>
#include <vector>

extern "C" {

/* The dialog service: shows count items, width x height cells, centred when
 * x and y are -1; returns the closing index or -1 and writes the user's
 * changes back into items. Returns -1 at once when the terminal is not
 * started or there is nothing to show. */
int HostDialog(HostWord moduleNumber, int x, int y, int width, int height, const char* helpTopic,
               DialogItem* items, int count);

/* The message service: shows the lines (code page 866), the first as the
 * title; returns 0 when closed with Enter or Space, -1 with Esc or when the
 * terminal is not started. */
int HostMessage(HostWord moduleNumber, uint32_t flags, const char* helpTopic, const char* const* lines,
                int lineCount, int buttonCount);
}

/* Shows a message of lines ready for the terminal, the first as its title,
 * with an OK button when asked. Returns as HostMessage does. */
int ShowMessageBox(const std::vector<std::wstring>& lines, bool okButton);

/* How many dialogs and messages the services have shown since start. */
int ServiceShowings();

/* Counts one showing. */
void CountShowing();

#endif
