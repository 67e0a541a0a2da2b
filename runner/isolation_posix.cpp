/* isolation_posix.cpp: each run in a forked child, its transcript coming
 * back through a pipe, line by line, so that a crash loses none of it. Under
 * a debugger the run stays in this process, where the debugger looks. */
#include "isolation.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/* The child's status follows its transcript on a line of its own; no line
 * of a transcript begins with this byte, which it shows as a glyph. */
constexpr char StatusMark = '\x01';

std::string SignalName(int signal)
{
    struct Name {
        int signal;
        const char* name;
    };
    static const Name names[] = {
        {SIGSEGV, "SIGSEGV (invalid memory access)"}, {SIGBUS, "SIGBUS (bus error)"},
        {SIGFPE, "SIGFPE (arithmetic error)"},        {SIGILL, "SIGILL (illegal instruction)"},
        {SIGABRT, "SIGABRT (aborted)"},               {SIGKILL, "SIGKILL (killed)"},
        {SIGTERM, "SIGTERM (terminated)"},            {SIGTRAP, "SIGTRAP (trap)"},
    };
    for (const Name& name : names) {
        if (name.signal == signal)
            return name.name;
    }
    return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

[[noreturn]] void RunChild(const Launcher& launcher, const RunRequest& request, int out)
{
    FILE* stream = fdopen(out, "w");
    Transcript transcript{{}, stream};
    const RunStatus status = RunOnce(launcher, request, transcript);
    fprintf(stream, "%c%d\n", StatusMark, static_cast<int>(status));
    fflush(stream);
    fflush(stdout);
    fflush(stderr);
    /* The parent's exit handlers and buffers are its own. */
    _exit(0);
}

/* Whether a debugger traces this process: it would follow this process,
 * not a child, and stop at none of the applet's breakpoints. */
bool Traced()
{
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr)
        return false;
    char line[256];
    long tracer = 0;
    while (fgets(line, sizeof line, status) != nullptr) {
        if (strncmp(line, "TracerPid:", 10) == 0)
            tracer = strtol(line + 10, nullptr, 10);
    }
    fclose(status);
    return tracer != 0;
}

} // namespace

RunStatus RunIsolated(const Launcher& launcher, const RunRequest& request, Transcript& transcript)
{
    if (Traced())
        return RunOnce(launcher, request, transcript);
    int channel[2];
    if (pipe(channel) != 0) {
        Complain(request.label, std::string("cannot make a pipe for the run: ") + strerror(errno));
        return RunOnce(launcher, request, transcript);
    }
    fflush(stdout);
    fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        Complain(request.label, std::string("cannot start the run's process: ") + strerror(errno));
        return RunOnce(launcher, request, transcript);
    }
    if (child == 0) {
        close(channel[0]);
        RunChild(launcher, request, channel[1]);
    }
    close(channel[1]);
    FILE* in = fdopen(channel[0], "r");
    int status = -1;
    char* line = nullptr;
    size_t size = 0;
    ssize_t length = 0;
    while ((length = getline(&line, &size, in)) >= 0) {
        std::string text(line, static_cast<size_t>(length));
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (!text.empty() && text[0] == StatusMark)
            status = atoi(text.c_str() + 1);
        else
            transcript.Add(text);
    }
    free(line);
    fclose(in);
    int ended = 0;
    while (waitpid(child, &ended, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(ended)) {
        const std::string name = SignalName(WTERMSIG(ended));
        transcript.Add("crashed: " + name);
        Complain(request.label, "the applet crashed: " + name);
        return RunCrashed;
    }
    if (status < 0) {
        const std::string what = "the applet ended the process itself, with status " +
                                 std::to_string(WIFEXITED(ended) ? WEXITSTATUS(ended) : -1);
        transcript.Add("ended: " + what);
        Complain(request.label, what);
        return RunCrashed;
    }
    return static_cast<RunStatus>(status);
}
