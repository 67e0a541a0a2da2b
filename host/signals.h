/* signals.h: the ways out of the host other than F10, each of which gives the
 * terminal back first.
 *
 *   SIGTERM, SIGHUP, SIGINT  are noted; the terminal's key reading then hands
 *                            every screen the Ending key, the screens close
 *                            and main returns 128 + the signal's number.
 *   SIGSEGV, SIGBUS, SIGFPE, the terminal is given back, standard error says
 *   SIGILL, SIGABRT, SIGQUIT which signal hit and what the plug-in was
 *                            running, and the process dies of that signal.
 *   exit() in a module       the terminal is given back and standard error
 *                            says what the plug-in was running.
 *   an uncaught exception    the terminal is given back before the C++
 *                            runtime reports it and aborts. */
#ifndef HOST_SIGNALS_H
#define HOST_SIGNALS_H

#include <signal.h>

#include <string_view>

/* Installs the handlers. Call before the terminal starts: curses installs
 * handlers of its own only for signals that have none. */
void GuardWaysOut();

/* The termination signals: SIGTERM, SIGHUP and SIGINT. */
sigset_t TerminationSignals();

/* The termination signal that has arrived, or 0. */
int TerminationSignal();

/* Names what the plug-in is running until LeavePlugin, for the report on a
 * crash or an exit() inside it: "ran \"run tumbler.so\"" reads as "while
 * the plug-in ran ...". Long texts are cut. */
void EnterPlugin(std::string_view task);
void LeavePlugin();

#endif
