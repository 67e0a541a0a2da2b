/* applet_run.cpp: the run's child process, and the host's wait for it. */
#include "applet_run.h"

#include "host_state.h"
#include "show.h"
#include "signals.h"
#include "terminal.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace {

/* What the child hands back after the call: written in one piece, within
 * PIPE_BUF, so that it arrives whole or not at all. */
struct ChildRecord {
    int64_t result;
    int32_t showings;    /* dialogs and messages shown */
    int32_t threadsLeft; /* threads besides the child's own, after the call */
    int32_t statusLength;
    wchar_t status[240]; /* the status line a service set (a copy to the clipboard) */
    char loaderError[256]; /* the dynamic linker's last failure during the call, NUL-terminated */
};
static_assert(sizeof(ChildRecord) <= PIPE_BUF, "the record is written atomically");

/* Of a run's output the host keeps the last this many bytes. */
constexpr size_t OutputKept = size_t{1} << 20;

/* How long the host waits for a killed run's processes to be gone. */
constexpr int GoneWithinMs = 1000;

/* Without a process descriptor to wait on, the host looks at the child this
 * often. */
constexpr int LookEveryMs = 50;

/* The threads of the calling process, its own included. */
int ThreadsOfThisProcess()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return 1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count;
}

/* The child: takes the terminal as its foreground group, points standard
 * output and error at the host, makes the call and hands the result back.
 * Ends with _exit, so that none of the host's exit handlers runs here. */
[[noreturn]] void RunChild(HostState& state, const std::function<intptr_t()>& call, pid_t host, int resultFd,
                           int outputFd)
{
    BecomeRunChild();
    /* The run ends with the host, however the host ends. */
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != host)
        _exit(127);
    setpgid(0, 0);
    HandTerminalTo(getpid());
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(outputFd, STDOUT_FILENO) < 0 ||
        dup2(outputFd, STDERR_FILENO) < 0)
        _exit(127);
    if (nothing > STDERR_FILENO)
        close(nothing);
    close(outputFd);
    /* Lines in the order written, as on a terminal. */
    setvbuf(stdout, nullptr, _IOLBF, 0);

    const std::wstring running = state.status;
    const int before = state.showings;
    LetInterruptKeyThrough(true);
    ChildRecord record = {};
    (void)dlerror();
    record.result = call();
    LetInterruptKeyThrough(false);
    if (const char* failure = dlerror())
        snprintf(record.loaderError, sizeof record.loaderError, "%s", failure);
    record.threadsLeft = ThreadsOfThisProcess() - 1;
    record.showings = state.showings - before;
    if (state.status == running)
        state.status.clear();
    const size_t length = std::min(state.status.size(), std::size(record.status));
    std::copy_n(state.status.begin(), length, record.status);
    record.statusLength = static_cast<int32_t>(length);
    fflush(nullptr);
    (void)!write(resultFd, &record, sizeof record);
    _exit(0);
}

/* Reads what the run wrote so far, keeping the last OutputKept bytes; false
 * once every writer has closed the pipe. */
bool TakeOutput(int fd, RunOutcome* outcome)
{
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == EAGAIN;
        if (n == 0)
            return false;
        outcome->output.append(chunk, static_cast<size_t>(n));
        if (outcome->output.size() > 2 * OutputKept) {
            const size_t drop = outcome->output.size() - OutputKept;
            outcome->output.erase(0, drop);
            outcome->outputDropped += drop;
        }
    }
}

/* Reads the child's record into *record, *got bytes of it so far; false once
 * the pipe is closed. */
bool TakeRecord(int fd, ChildRecord* record, size_t* got)
{
    for (;;) {
        char* into = reinterpret_cast<char*>(record) + *got;
        const size_t room = sizeof *record - *got;
        if (room == 0)
            return false;
        const ssize_t n = read(fd, into, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 && errno == EAGAIN;
        *got += static_cast<size_t>(n);
    }
}

/* Reaps whatever of the run's processes the host has adopted and ended. */
void ReapOrphans()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

/* Kills what is left of the run's process group; true when something was
 * left. Waits for the processes to be gone, GoneWithinMs at most. */
bool EndRunGroup(pid_t group)
{
    ReapOrphans();
    if (kill(-group, 0) != 0)
        return false;
    kill(-group, SIGKILL);
    const struct timespec step = {0, 5 * 1000000L};
    for (int waited = 0; waited < GoneWithinMs && kill(-group, 0) == 0; waited += 5) {
        ReapOrphans();
        nanosleep(&step, nullptr);
    }
    ReapOrphans();
    return true;
}

/* Waits for the child to end, reading its output and record meanwhile. Ends
 * the run at once on a termination signal or when the terminal goes.
 * *status is the child's wait status; returns whether the run was cut. */
bool WaitForChild(pid_t child, int resultFd, int outputFd, RunOutcome* outcome, ChildRecord* record, size_t* got,
                  int* status)
{
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    bool cut = false;
    for (;;) {
        struct pollfd watched[] = {{resultFd, POLLIN, 0},
                                   {outputFd, POLLIN, 0},
                                   {TerminalOutputDescriptor(), 0, 0},
                                   {pidFd, POLLIN, 0}};
        WaitForRunEvents(watched, pidFd >= 0 ? 4 : 3, pidFd >= 0 ? -1 : LookEveryMs);
        if (outputFd >= 0 && !TakeOutput(outputFd, outcome))
            outputFd = -1;
        if (resultFd >= 0 && !TakeRecord(resultFd, record, got))
            resultFd = -1;
        if (TerminationArrived() != 0) {
            cut = true;
        } else if ((watched[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            NoteTerminalLost();
            cut = true;
        }
        if (cut) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            while (waitpid(child, status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        if (waitpid(child, status, WNOHANG) == child)
            break;
    }
    if (pidFd >= 0)
        close(pidFd);
    if (outputFd >= 0)
        TakeOutput(outputFd, outcome);
    if (resultFd >= 0)
        TakeRecord(resultFd, record, got);
    return cut;
}

/* How the child ended, from its wait status and what it handed back. */
void Classify(bool cut, int status, bool recordWhole, RunOutcome* outcome)
{
    if (cut) {
        outcome->end = RunEnd::Cut;
    } else if (recordWhole) {
        outcome->end = RunEnd::Returned;
    } else if (WIFSIGNALED(status)) {
        outcome->end = RunEnd::Crashed;
        outcome->code = WTERMSIG(status);
    } else {
        outcome->code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        /* The dynamic linker reports its own failure and ends with 127. */
        outcome->end = outcome->code == 127 && IsLinkerFailure(outcome->output) ? RunEnd::LinkerFailed : RunEnd::Exited;
    }
}

RunOutcome NotStarted(int error)
{
    RunOutcome outcome;
    outcome.end = RunEnd::NotStarted;
    outcome.code = error;
    return outcome;
}

RunOutcome RunInThisProcess(std::string_view task, const std::function<intptr_t()>& call)
{
    EnterPlugin(task);
    RunOutcome outcome;
    (void)dlerror();
    outcome.result = call();
    if (const char* failure = dlerror())
        outcome.loaderError = failure;
    LeavePlugin();
    return outcome;
}

} // namespace

RunOutcome RunApplet(HostState& state, const std::wstring& module, std::string_view task,
                     const std::function<intptr_t()>& call)
{
    if (state.inProcess)
        return RunInThisProcess(task, call);
    int resultPipe[2];
    int outputPipe[2];
    if (pipe2(resultPipe, O_CLOEXEC) != 0)
        return NotStarted(errno);
    if (pipe2(outputPipe, O_CLOEXEC) != 0) {
        const int error = errno;
        close(resultPipe[0]);
        close(resultPipe[1]);
        return NotStarted(error);
    }
    /* What the screen shows while the applet's own code runs, and again
     * after each of its dialogs and messages. */
    const std::wstring before = state.status;
    state.status = L"Running " + module + L": Ctrl-C stops it.";
    ShowMainScreen(state);
    fflush(nullptr);
    const pid_t host = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(resultPipe[0]);
        close(outputPipe[0]);
        RunChild(state, call, host, resultPipe[1], outputPipe[1]);
    }
    const int forkError = errno;
    close(resultPipe[1]);
    close(outputPipe[1]);
    if (child < 0) {
        close(resultPipe[0]);
        close(outputPipe[0]);
        state.status = before;
        return NotStarted(forkError);
    }
    /* Set here too, so that the group exists for the kill below whichever
     * of the two runs first. */
    setpgid(child, child);
    for (int fd : {resultPipe[0], outputPipe[0]})
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

    RunOutcome outcome;
    ChildRecord record = {};
    size_t got = 0;
    int status = 0;
    const bool cut = WaitForChild(child, resultPipe[0], outputPipe[0], &outcome, &record, &got, &status);
    close(resultPipe[0]);
    close(outputPipe[0]);
    const bool left = EndRunGroup(child);
    HandTerminalTo(getpgrp());
    TakeTerminalBack();

    const bool recordWhole = got == sizeof record;
    state.status = before;
    Classify(cut, status, recordWhole, &outcome);
    outcome.processesLeft = left && !cut;
    if (recordWhole) {
        outcome.result = static_cast<intptr_t>(record.result);
        outcome.threadsLeft = std::max(0, record.threadsLeft);
        state.showings += record.showings;
        const size_t length = std::clamp<size_t>(static_cast<size_t>(std::max(0, record.statusLength)), 0,
                                                 std::size(record.status));
        if (length > 0)
            state.status.assign(record.status, length);
        outcome.loaderError.assign(record.loaderError, strnlen(record.loaderError, sizeof record.loaderError));
    }
    return outcome;
}

void AdoptOrphansOfRuns()
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}
