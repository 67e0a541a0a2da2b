/* signals_test.cpp: the ways out that skip main's end (an uncaught
 * exception, a crash signal, exit()) give the terminal back: a child takes a
 * pseudo-terminal over as the host does, then leaves by one of them; its
 * modes afterwards are those from before, and the last thing written leaves
 * the alternate screen. */
#include "host/signals.h"
#include "host/terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

enum class WayOut { Exception, BusError, Exit };

[[noreturn]] void Throw()
{
    throw std::runtime_error("nobody catches this");
}

/* In the child: the terminal on the pseudo-terminal's other side. Nothing
 * may leave it by an exception: the test framework around it would catch
 * what only the runtime is to see. */
[[noreturn]] void TakeTerminalAndLeave(int terminal, WayOut way) noexcept
{
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(terminal, fd);
    close(terminal);
    setenv("TERM", "xterm", 1);
    GuardWaysOut();
    std::string error;
    if (!StartTerminal(&error))
        _exit(90);
    switch (way) {
    case WayOut::Exception:
        Throw();
    case WayOut::BusError:
        raise(SIGBUS);
        break;
    case WayOut::Exit:
        exit(3);
    }
    _exit(91);
}

struct Outcome {
    int wait;           /* as waitpid gives it */
    std::string output; /* everything the child wrote to the terminal */
    bool modesKept;     /* the terminal's modes after are those before */
};

bool SameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

Outcome Leave(WayOut way)
{
    Outcome outcome{-1, "", false};
    int master = -1;
    int terminal = -1;
    winsize size = {25, 80, 0, 0};
    if (openpty(&master, &terminal, nullptr, nullptr, &size) != 0)
        return outcome;
    termios before;
    tcgetattr(terminal, &before);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        TakeTerminalAndLeave(terminal, way);
    }
    /* The parent keeps its end of the terminal open to read the modes after
     * the child; so the end of the child shows in waitpid, not in a read. */
    for (int rounds = 0; rounds < 1000; ++rounds) {
        pollfd readable = {master, POLLIN, 0};
        while (poll(&readable, 1, 10) > 0 && (readable.revents & POLLIN) != 0) {
            char buffer[4096];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            outcome.output.append(buffer, static_cast<size_t>(n));
        }
        if (waitpid(child, &outcome.wait, WNOHANG) == child)
            break;
    }
    termios after;
    tcgetattr(terminal, &after);
    outcome.modesKept = SameModes(before, after);
    close(terminal);
    close(master);
    return outcome;
}

TEST(WaysOut, EachGivesTheTerminalBack)
{
    const struct {
        const char* what;
        WayOut way;
        int signal; /* the signal the child dies of, or 0 */
        int status; /* else its exit status */
        const char* report;
    } cases[] = {
        {"an uncaught exception", WayOut::Exception, SIGABRT, 0, "nobody catches this"},
        {"SIGBUS", WayOut::BusError, SIGBUS, 0, "applet-host: SIGBUS (bus error)"},
        {"exit()", WayOut::Exit, 0, 3, "applet-host: the process was ended by exit()"},
    };
    /* xterm's "leave the alternate screen". */
    const std::string leave = "\x1b[?1049l";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Leave(c.way);
        if (c.signal != 0) {
            ASSERT_TRUE(WIFSIGNALED(outcome.wait)) << outcome.wait;
            EXPECT_EQ(WTERMSIG(outcome.wait), c.signal);
        } else {
            ASSERT_TRUE(WIFEXITED(outcome.wait)) << outcome.wait;
            EXPECT_EQ(WEXITSTATUS(outcome.wait), c.status);
        }
        EXPECT_TRUE(outcome.modesKept);
        const size_t left = outcome.output.rfind(leave);
        ASSERT_NE(left, std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("\x1b[?1049h", left), std::string::npos) << "nothing enters it again";
        EXPECT_NE(outcome.output.find(c.report, left), std::string::npos) << "the report follows\n" << outcome.output;
    }
}

} // namespace
