/* signals.cpp: the handlers for crash signals, exit() and std::terminate,
 * and their removal in a run's child.
 * Everything a signal handler here calls is async-signal-safe: write, strlen, sigaction, sigprocmask, raise and the
 * terminal's RestoreTerminalNow. */
#include "signals.h"

#include "terminal.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

/* What the plug-in runs, NUL-terminated; shown only while inPlugin is 1. */
char pluginTask[512];
volatile sig_atomic_t inPlugin = 0;

/* 1 in a run's child, whose ways out are the host's to report. */
volatile sig_atomic_t inRunChild = 0;

std::terminate_handler runtimeTerminate = nullptr;

/* A stack of its own for the crash handler, so that a crash by stack
 * overflow is reported too. */
alignas(16) char crashStack[64 * 1024];

struct FatalSignal {
    int number;
    const char* name;
    const char* meaning;
};

constexpr FatalSignal FatalSignals[] = {
    {SIGSEGV, "SIGSEGV", "invalid memory access"}, {SIGBUS, "SIGBUS", "bus error"},
    {SIGFPE, "SIGFPE", "arithmetic error"},        {SIGILL, "SIGILL", "illegal instruction"},
    {SIGABRT, "SIGABRT", "aborted"},               {SIGQUIT, "SIGQUIT", "quit"},
};

void WriteError(const char* text)
{
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

/* " while the plug-in ran ..." when it runs something, then the line's end. */
void WriteTaskAndEnd()
{
    if (inPlugin) {
        WriteError(" while the plug-in ");
        WriteError(pluginTask);
    }
    WriteError("\n");
}

void OnCrash(int number)
{
    RestoreTerminalNow();
    const FatalSignal* fatal = nullptr;
    for (const FatalSignal& f : FatalSignals) {
        if (f.number == number)
            fatal = &f;
    }
    WriteError("applet-host: ");
    WriteError(fatal != nullptr ? fatal->name : "a signal");
    WriteError(" (");
    WriteError(fatal != nullptr ? fatal->meaning : "fatal");
    WriteError(")");
    WriteTaskAndEnd();

    /* Die of the same signal, as if no handler had been there. */
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(number, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
}

void OnExit()
{
    if (inRunChild || !TerminalStarted())
        return;
    RestoreTerminalNow();
    WriteError("applet-host: the process was ended by exit()");
    WriteTaskAndEnd();
}

void OnTerminate()
{
    RestoreTerminalNow();
    if (runtimeTerminate != nullptr)
        runtimeTerminate();
    std::abort();
}

} // namespace

void GuardWaysOut()
{
    stack_t stack = {};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    struct sigaction crash = {};
    crash.sa_handler = OnCrash;
    crash.sa_flags = SA_ONSTACK;
    sigfillset(&crash.sa_mask);
    for (const FatalSignal& f : FatalSignals)
        sigaction(f.number, &crash, nullptr);

    atexit(OnExit);
    runtimeTerminate = std::set_terminate(OnTerminate);
}

void BecomeRunChild()
{
    inRunChild = 1;
    MarkRunChild();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const FatalSignal& f : FatalSignals)
        sigaction(f.number, &byDefault, nullptr);
}

void EnterPlugin(std::string_view task)
{
    inPlugin = 0;
    const size_t length = std::min(task.size(), sizeof pluginTask - 1);
    memcpy(pluginTask, task.data(), length);
    pluginTask[length] = '\0';
    inPlugin = 1;
}

void LeavePlugin()
{
    inPlugin = 0;
}
