/* signals.h: the ways out of the host that skip main's end, each of which
 * gives the terminal back first. (The termination signals end the key
 * reading instead, and main's end follows: terminal.h.)
 *
 *   SIGSEGV, SIGBUS, SIGFPE, the terminal is given back, standard error says
 *   SIGILL, SIGABRT, SIGQUIT which signal hit and what the plug-in was
 *                            running, and the process dies of that signal.
 *   exit() in a module       the terminal is given back and standard error
 *                            says what the plug-in was running.
 *   an uncaught exception    the terminal is given back before the C++
 *                            runtime reports it and aborts.
 *
 * With applets run in a child process of their own (applet_run.h), these
 * cover the host itself, and a run made inside it (--in-process). The
 * statuses these end with are told in README.md, "How the host is built". */
#ifndef HOST_SIGNALS_H
#define HOST_SIGNALS_H

#include <string_view>

/* Installs the handlers. Call first, before the plug-in is loaded, so that a
 * crash anywhere after is reported. */
void GuardWaysOut();

/* In a run's child, first: a crash or exit() there ends the child alone, as
 * it would end any program, and leaves the terminal to the host, which
 * reports how the run ended. */
void BecomeRunChild();

/* Names what the plug-in is running until LeavePlugin, for the report on a
 * crash or an exit() inside it: "ran \"run tumbler.so\"" reads as "while
 * the plug-in ran ...". Long texts are cut. */
void EnterPlugin(std::string_view task);
void LeavePlugin();

#endif
