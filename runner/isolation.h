/* isolation.h: one run kept apart from the next, and an applet's crash told
 * rather than suffered. */
#ifndef RUNNER_ISOLATION_H
#define RUNNER_ISOLATION_H

#include "session.h"

/* Runs the request. On Linux in a child forked with the launcher loaded, so
 * that nothing of one run reaches the next, and a crash ends only the child:
 * the transcript then ends "crashed: SIGNAL (what it means)" and the status
 * is RunCrashed; under a debugger, in this process, where the debugger stops
 * at the applet's breakpoints. On Windows in this process: a crash there ends applet-run
 * with that line and RunCrashed, and the runs after it do not run. */
RunStatus RunIsolated(const Launcher& launcher, const RunRequest& request, Transcript& transcript);

#endif
