/* applet_run.h: one call into the plug-in, made in a child process of its
 * own, so that nothing an applet does can take the host down.
 *
 * The child is forked with the plug-in loaded (the launcher keeps nothing
 * from one run to the next), makes the call, hands the result back over a
 * pipe and ends with _exit. Its standard output and error go to the host,
 * its standard input is /dev/null. It runs in a process group of its own,
 * the terminal's foreground group while it runs, and while the applet's own
 * code runs (outside the dialog and message services) the terminal's
 * interrupt key is live, so Ctrl-C stops that run and nothing else. The
 * host waits, and ends the run's whole process group on every way out: the
 * run's end, a termination signal, a lost terminal. Afterwards it takes the
 * terminal back and repaints the whole screen.
 *
 * With the host told to run applets inside itself (--in-process, and the
 * default under a debugger), the call is made directly, as a debugger
 * needs. */
#ifndef HOST_APPLET_RUN_H
#define HOST_APPLET_RUN_H

#include "host.h"
#include "run_report.h"

#include <stdint.h>

#include <functional>
#include <string>
#include <string_view>

struct HostState;

/* Makes call, the plug-in's entry point, in a child process, or directly
 * with state.inProcess; module names what runs on the screen meanwhile,
 * task names the call for a crash report inside the host ("ran \"run
 * tumbler.so\""). The host's own signals stay with the host: a termination
 * signal during the run ends the run at once, and the host then ends as it
 * would. The run's dialogs and messages count in state.showings, and a
 * status line that they set is state's. */
RunOutcome RunApplet(HostState& state, const std::wstring& module, std::string_view task,
                     const std::function<intptr_t()>& call);

/* Makes the host the reaper of whatever a run's processes leave orphaned, so
 * that none stays a zombie. Call once at start. */
void AdoptOrphansOfRuns();

extern "C" {

/* The dialog and message services as the plug-in receives them: in a run's
 * child the interrupt key is a key again while they run. */
int HOSTCALL RunDialogService(HostWord moduleNumber, int x, int y, int width, int height, const char* helpTopic,
                              DialogItem* items, int count);
int HOSTCALL RunMessageService(HostWord moduleNumber, uint32_t flags, const char* helpTopic,
                               const char* const* lines, int lineCount, int buttonCount);
}

#endif
