/* host_memory.cpp: the console host's peak resident size from its start to
 * its first screen.
 *
 * The host runs in a pseudo-terminal of 80 x 25 cells, started in its applets
 * folder as `make run` starts it. Once it has drawn and then stayed quiet for
 * half a second, its first screen is up and it waits for a key: the peak
 * resident size so far (VmHWM in /proc) is the figure. Then F10 ends it, and
 * the peak of its whole life from wait4 is shown beside it. Goal: under 8 MiB.
 *
 *   host_memory [HOST [FOLDER]]   defaults: the host built with this program */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

constexpr long GoalKiB = 8 * 1024;
constexpr int QuietMilliseconds = 500;
constexpr int StartMilliseconds = 10000;

/* The value of the field named name ("VmHWM:") of /proc/PID/status, in KiB,
 * or -1. */
long StatusKiB(pid_t pid, const char* name)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* file = fopen(path.c_str(), "r");
    if (file == nullptr)
        return -1;
    char line[256];
    long value = -1;
    while (fgets(line, sizeof line, file) != nullptr) {
        if (strncmp(line, name, strlen(name)) == 0)
            value = strtol(line + strlen(name), nullptr, 10);
    }
    fclose(file);
    return value;
}

/* Reads what the host draws until it has drawn something and then been quiet
 * for QuietMilliseconds. Returns the bytes drawn, or -1 when it ended or did
 * not draw in time. */
long WaitForFirstScreen(int terminal)
{
    long drawn = 0;
    int waited = 0;
    char bytes[4096];
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        const int timeout = drawn > 0 ? QuietMilliseconds : 100;
        const int events = poll(&ready, 1, timeout);
        if (events == 0) {
            if (drawn > 0)
                return drawn;
            waited += timeout;
            if (waited >= StartMilliseconds)
                return -1;
            continue;
        }
        const ssize_t got = read(terminal, bytes, sizeof bytes);
        if (got <= 0)
            return -1;
        drawn += got;
    }
}

/* Reads and drops the host's output until it closes the terminal. */
void DrainUntilClosed(int terminal)
{
    char bytes[4096];
    pollfd ready{terminal, POLLIN, 0};
    while (poll(&ready, 1, 2000) > 0 && read(terminal, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* host = argc > 1 ? argv[1] : HOST_PATH;
    const char* folder = argc > 2 ? argv[2] : HOST_FOLDER;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) {
        perror("host_memory: forkpty");
        return 1;
    }
    if (child == 0) {
        setenv("TERM", "xterm", 1);
        if (chdir(folder) != 0)
            _exit(126);
        execl(host, host, static_cast<char*>(nullptr));
        _exit(127);
    }

    const long drawn = WaitForFirstScreen(terminal);
    const long atFirstScreen = drawn > 0 ? StatusKiB(child, "VmHWM:") : -1;
    const ssize_t keyed = write(terminal, "\033[21~", 5); /* F10 */
    DrainUntilClosed(terminal);
    int status = 0;
    rusage usage{};
    if (keyed != 5 || wait4(child, &status, WNOHANG, &usage) == 0) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    close(terminal);

    printf("host peak resident size (goal: under %ld KiB)\n", GoalKiB);
    if (atFirstScreen < 0) {
        printf("  the host did not show a screen; is %s a working host?\n", host);
        return 1;
    }
    printf("  from start to first screen (VmHWM): %ld KiB = %.2f MiB   %s\n", atFirstScreen,
           atFirstScreen / 1024.0, atFirstScreen < GoalKiB ? "met" : "MISSED");
    const bool quit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    printf("  whole run (ru_maxrss): %ld KiB; first screen %ld bytes of output; %s\n", usage.ru_maxrss,
           drawn, quit ? "ended by F10" : "did not end by F10 and was killed");
    return 0;
}
