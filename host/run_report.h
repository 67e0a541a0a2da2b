/* run_report.h: what the user learns of an applet's run made in a child
 * process: how it ended, in one status line, and what it wrote to standard
 * output and error, as lines for the screen. No terminal is needed here. */
#ifndef HOST_RUN_REPORT_H
#define HOST_RUN_REPORT_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

/* How a run's child ended. */
enum class RunEnd {
    Returned,     /* the plug-in's entry point returned, with result */
    Crashed,      /* a signal ended it (SIGINT: Ctrl-C at the terminal) */
    Exited,       /* exit() or _exit() with code, before the entry point returned */
    LinkerFailed, /* the dynamic linker gave up (status 127 and its message) */
    Cut,          /* the host was told to end, or lost its terminal, meanwhile */
    NotStarted,   /* no child process could be made; code is the errno */
};

/* What a run left behind, for the status line and the output view. */
struct RunOutcome {
    RunEnd end = RunEnd::Returned;
    intptr_t result = 0;        /* the entry point's, when it returned */
    int code = 0;               /* the signal, the exit status or the errno */
    int threadsLeft = 0;        /* threads still running when the entry point returned */
    bool processesLeft = false; /* processes of the run alive after it ended */
    std::string output;         /* what it wrote to standard output and error, the end of it */
    size_t outputDropped = 0;   /* bytes of output before those kept */
    std::string loaderError;    /* the dynamic linker's last failure during the run, if any */
};

/* The status line for a run of module that ended otherwise than by
 * returning, or left a thread or a process behind (all stopped by then);
 * empty when it simply returned. */
std::wstring RunEndStatus(const std::wstring& module, const RunOutcome& outcome);

/* Whether output is the dynamic linker's report of its own failure. */
bool IsLinkerFailure(const std::string& output);

/* A run's output as lines for the screen: UTF-8 where it is valid UTF-8,
 * else code page 866 as the modules write it; tabs expanded to 8 columns,
 * carriage returns and other control bytes shown visibly. */
std::vector<std::wstring> OutputLines(const std::string& output);

/* The output view's lines, its title first: "Output of MODULE", a note of
 * the bytes not kept when some were dropped, then the output's lines. */
std::vector<std::wstring> OutputViewLines(const std::wstring& module, const std::string& output, size_t dropped);

#endif
