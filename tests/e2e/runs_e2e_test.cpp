/* runs_e2e_test.cpp: applets that misbehave, run by the host in tmux as a
 * person runs them: each run in a process of its own, so the host goes on
 * after a crash, an exit, a hang stopped with Ctrl-C, a thread or a process
 * left behind, or a dependency that the dynamic linker cannot take; what a
 * run writes stays off the screen until Ctrl-O; and the host ends within
 * 2 s on a termination signal or a closed terminal during a run, with no
 * process of the run left. Each case is read from the screen, the status
 * line, the terminal's modes and the processes of the window's session. */
#include "host_session.h"
#include "loadable_segments.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const std::string Misbehaving = MISBEHAVING_MODULE;

/* The processes of session, by /proc/PID/stat. */
std::set<pid_t> ProcessesOfSession(pid_t session)
{
    std::set<pid_t> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
        if (pid <= 0)
            continue;
        const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        /* After the name: state, parent, group, session. */
        char state = 0;
        int parent = 0;
        int group = 0;
        int sessionOf = 0;
        if (sscanf(stat.c_str() + close + 1, " %c %d %d %d", &state, &parent, &group, &sessionOf) == 4 &&
            sessionOf == session)
            found.insert(pid);
    }
    closedir(proc);
    return found;
}

/* Waits until the session holds exactly the processes expected. */
bool SessionHoldsOnly(pid_t session, const std::set<pid_t>& expected)
{
    for (int i = 0; i < 150; ++i) {
        if (ProcessesOfSession(session) == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string PaneTerminal(TmuxSession& tmux)
{
    const std::string tty = tmux.Run({"display-message", "-p", "#{pane_tty}"}).output;
    return tty.substr(0, tty.find('\n'));
}

/* Whether the window's terminal has its interrupt key live (ISIG), as
 * stty reads it. */
bool InterruptKeyLive(TmuxSession& tmux)
{
    const std::string modes = RunProgram({"/bin/sh", "-c", "stty -a < " + PaneTerminal(tmux)}, environ, false).output;
    for (size_t at = modes.find("isig"); at != std::string::npos; at = modes.find("isig", at + 1)) {
        if (at == 0 || modes[at - 1] == ' ' || modes[at - 1] == '\n')
            return true;
    }
    return false;
}

bool WaitForInterruptKey(TmuxSession& tmux, bool live)
{
    for (int i = 0; i < 250; ++i) {
        if (InterruptKeyLive(tmux) == live)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

/* The host, with the two processes its session holds between runs: the
 * window's shell, which leads the session, and the host itself. */
class RunsInTmux : public ::testing::Test, public HostSession {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        host_ = HostProcess();
        session_ = getsid(host_);
        ASSERT_GT(session_, 0);
    }

    /* No process of a run is left, and the main screen is back, whole,
     * with the terminal in the host's modes. */
    void ExpectBackOnTheMainScreen()
    {
        EXPECT_TRUE(SessionHoldsOnly(session_, {session_, host_})) << "a process of the run is left";
        EXPECT_TRUE(Shows(screen, "tumbler.so") && Shows(screen, "Quit")) << screen;
        EXPECT_EQ(ScreenModes(tmux), "111") << "the alternate screen, the cursor on the command line";
        EXPECT_FALSE(InterruptKeyLive(tmux)) << "the host's screens take Ctrl-C as a key";
    }

    pid_t host_ = 0;
    pid_t session_ = 0;
};

TEST_F(RunsInTmux, EachEndingIsNamedAndTheHostGoesOn)
{
    const struct {
        const char* how;
        const char* status;
    } cases[] = {
        {"null", "misbehaving.so crashed: SIGSEGV (Segmentation fault)."},
        {"abort", "misbehaving.so crashed: SIGABRT (Aborted)."},
        {"exit", "misbehaving.so ended its process: exit status 5."},
        {"_exit", "misbehaving.so ended its process: exit status 6."},
        /* The applet's child calls exit(): the terminal stays the host's. */
        {"fork", "Nothing was shown for \"run "},
        {"orphan", "misbehaving.so left a process running: stopped when its run ended."},
        {"thread", "misbehaving.so left a thread running: stopped when its run ended."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Command("run " + Misbehaving + " " + c.how);
        ASSERT_TRUE(See(c.status));
        ExpectBackOnTheMainScreen();
        /* The status line is cleared for the next case. */
        Command("cd .");
        ASSERT_TRUE(SeeNo(c.status));
    }
    Quit();
    EXPECT_EQ(Errors(), "");
}

/* A run that shows nothing says why, told from the file and the dynamic
 * linker's failure, never by loading the module again. */
TEST_F(RunsInTmux, ARunThatShowedNothingSaysWhy)
{
    char pattern[] = "/tmp/host-why.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string applets = APPLET_FOLDER;
    const std::string whole = ReadFile(applets + "/test.so");
    std::ofstream(folder + "/text.so") << "not a module\n";
    std::ofstream(folder + "/cut.so", std::ios::binary) << whole.substr(0, 1000);
    std::ofstream(folder + "/no_entry.so", std::ios::binary) << ReadFile(NO_ENTRY_MODULE);
    /* Its dependency, found beside it, is not there. */
    std::ofstream(folder + "/lonely.so", std::ios::binary) << ReadFile(WITH_NEIGHBOUR_MODULE);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"missing.so", "\": no such file."},
        {"text.so", "\": not a module: neither an ELF"},
        {"cut.so", "\": not a module: a cut"},
        {"no_entry.so", "\": it is a module without FarMain"},
        {"lonely.so", "\": it cannot be loaded: "},
    };
    Command("cd " + folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(std::string("run ") + c.name);
        ASSERT_TRUE(See(std::string(c.name) + c.why));
        EXPECT_TRUE(SessionHoldsOnly(session_, {session_, host_})) << "a process of the run is left";
    }
    Quit();
    for (const char* name : {"text.so", "cut.so", "no_entry.so", "lonely.so"})
        unlink((folder + "/" + name).c_str());
    rmdir(folder.c_str());
}

TEST_F(RunsInTmux, CtrlCStopsTheAppletsOwnCodeAndIsAKeyInItsMessages)
{
    Command("run " + Misbehaving + " spin");
    EXPECT_TRUE(WaitForInterruptKey(tmux, true)) << "the applet's own code runs with Ctrl-C live";
    tmux.Press({"C-c"});
    ASSERT_TRUE(See("misbehaving.so was stopped: Ctrl-C."));
    ExpectBackOnTheMainScreen();

    /* In the applet's message Ctrl-C is a key: the message stays. */
    Command("run " + Misbehaving + " sleep tell");
    ASSERT_TRUE(See("╔═ misbehaving ═╗"));
    EXPECT_TRUE(WaitForInterruptKey(tmux, false));
    tmux.Press({"C-c"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(See("╔═ misbehaving ═╗"));
    tmux.Press({"Enter"});
    ASSERT_TRUE(SeeNo("╔═ misbehaving ═╗"));
    EXPECT_TRUE(WaitForInterruptKey(tmux, true)) << "live again once the message closed";
    tmux.Press({"C-c"});
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "was stopped: Ctrl-C.") && Shows(s, "Quit"); },
                             &screen))
        << screen;
    ExpectBackOnTheMainScreen();
    Quit();
}

TEST_F(RunsInTmux, OutputStaysOffTheScreenUntilCtrlO)
{
    const std::string pane = PaneTerminal(tmux);
    Command("run " + Misbehaving + " print");
    ASSERT_TRUE(See("misbehaving.so showed nothing but wrote output: Ctrl-O shows it."));
    EXPECT_FALSE(Shows(screen, "standard output") || Shows(screen, "standard error")) << screen;

    tmux.Press({"C-o"});
    ASSERT_TRUE(See("Output of misbehaving.so"));
    EXPECT_TRUE(Shows(screen, "║ first line to standard output")) << screen;
    for (int i = 0; i < 30; ++i)
        tmux.Press({"Down"});
    ASSERT_TRUE(See("║ line 40 of the output"));
    EXPECT_TRUE(Shows(screen, "║ a line to standard error")) << "last, as written\n" << screen;
    tmux.Press({"Escape"});
    ASSERT_TRUE(SeeNo("Output of"));

    /* Text written over the screen behind the host's back goes with Ctrl-L
     * and with Ctrl-R. */
    for (const char* key : {"C-l", "C-r"}) {
        SCOPED_TRACE(key);
        std::ofstream(pane) << "\x1b[5;5HSTRAY TEXT" << std::flush;
        ASSERT_TRUE(See("STRAY TEXT"));
        tmux.Press({key});
        ASSERT_TRUE(SeeNo("STRAY TEXT"));
        EXPECT_TRUE(Shows(screen, "tumbler.so")) << screen;
    }

    /* A run that writes nothing leaves nothing to show. */
    Command("run test.so quiet");
    ASSERT_TRUE(See("quiet"));
    tmux.Press({"Enter"});
    ASSERT_TRUE(SeeNo("quiet"));
    tmux.Press({"C-o"});
    ASSERT_TRUE(See("No output to show: the last run wrote none"));
    Quit();
}

TEST_F(RunsInTmux, ADependencyTheLinkerCannotTakeEndsTheRunAlone)
{
    char folder[] = "/tmp/host-neighbour.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string applet = std::string(folder) + "/with_neighbour.so";
    const std::string neighbour = std::string(folder) + "/neighbour.so";
    std::ofstream(applet, std::ios::binary) << ReadFile(WITH_NEIGHBOUR_MODULE);
    const std::string whole = ReadFile(NEIGHBOUR_MODULE);

    /* Cut short: the linker maps past the file's end and dies of SIGBUS. */
    std::ofstream(neighbour, std::ios::binary) << whole.substr(0, whole.size() / 2);
    Command("run " + applet);
    ASSERT_TRUE(See("with_neighbour.so crashed: SIGBUS (Bus error)."));
    ExpectBackOnTheMainScreen();

    /* Two segments at one address: the linker gives up the process (an
     * assertion, _exit(127)) where the library's layout leads it there, as
     * in a plain build; with another layout (the sanitizers') it refuses
     * the load, and nothing runs. */
    std::ofstream(neighbour, std::ios::binary) << WithSegmentsChanged(whole, SegmentChange::Overlapping);
    Command("run " + applet);
    ASSERT_TRUE(tmux.WaitFor(
        [](const std::string& s) {
            return Shows(s, "Nothing ran from with_neighbour.so: the dynamic linker failed: Inconsistency") ||
                   Shows(s, "Nothing was shown for \"run /tmp/host-neighbour.");
        },
        &screen))
        << screen;
#ifndef SANITIZED
    EXPECT_TRUE(Shows(screen, "the dynamic linker failed")) << screen;
#endif
    ExpectBackOnTheMainScreen();

    /* A named pipe: the linker waits for a writer for good, until Ctrl-C. */
    remove(neighbour.c_str());
    ASSERT_EQ(mkfifo(neighbour.c_str(), 0600), 0);
    Command("run " + applet);
    EXPECT_TRUE(WaitForInterruptKey(tmux, true));
    tmux.Press({"C-c"});
    ASSERT_TRUE(See("with_neighbour.so was stopped: Ctrl-C."));
    ExpectBackOnTheMainScreen();
    Quit();

    remove(neighbour.c_str());
    remove(applet.c_str());
    rmdir(folder);
}

TEST(HostEndsDuringARun, OnTerminationSignalsWithin2sLeavingNoProcess)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        HostSession host;
        ASSERT_TRUE(host.Start());
        const pid_t hostProcess = host.HostProcess();
        const pid_t session = getsid(hostProcess);
        host.Command("run " + Misbehaving + " spin");
        ASSERT_TRUE(host.tmux.WaitFor([&](const std::string&) { return ProcessesOfSession(session).size() > 2; },
                                      &host.screen))
            << "the run's process never started";
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(kill(hostProcess, signal), 0);
        EXPECT_EQ(host.Ended(), 128 + signal) << host.Errors();
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2));
        /* The window's shell stays, as sleep; nothing else. */
        EXPECT_TRUE(SessionHoldsOnly(session, {session}));
    }
}

TEST(HostEndsDuringARun, WhenItsTerminalClosesLeavingNoProcess)
{
    HostSession host;
    ASSERT_TRUE(host.Start());
    const pid_t session = getsid(host.HostProcess());
    host.Command("run " + Misbehaving + " spin");
    ASSERT_TRUE(host.tmux.WaitFor([&](const std::string&) { return ProcessesOfSession(session).size() > 2; },
                                  &host.screen));
    host.tmux.Run({"kill-server"});
    EXPECT_TRUE(SessionHoldsOnly(session, {})) << "a process of the session still runs";
}

} // namespace

namespace {

/* The README's recipe for a debugger, word for word: gdb started on the
 * host, with --in-process or without it (a traced host runs applets inside
 * itself by default), a pending breakpoint on FarMain, run; then "run
 * test.so" typed in the host stops gdb in the applet's FarMain. */
TEST(HostUnderGdb, StopsInFarMain)
{
#ifndef GDB_PROGRAM
    GTEST_SKIP() << "gdb is tried only in a native build with debugging information, without the sanitizers";
#else
    for (const char* argument : {"--in-process", ""}) {
        SCOPED_TRACE(argument);
        TmuxSession tmux;
        std::string screen;
        std::string error;
        std::vector<std::string> command = {GDB_PROGRAM, "-q", "-nx", "--args", HOST_PROGRAM};
        if (argument[0] != '\0')
            command.push_back(argument);
        ASSERT_TRUE(tmux.Start(AppletFolder(), command, 80, 25, &error)) << error;
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "(gdb)"); }, &screen)) << screen;
        for (const char* line : {"set breakpoint pending on", "break FarMain", "run"}) {
            tmux.Type(line);
            tmux.Press({"Enter"});
        }
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "tumbler.so") && Shows(s, "Quit"); }, &screen))
            << screen;
        tmux.Type("run test.so");
        tmux.Press({"Enter"});
        EXPECT_TRUE(tmux.WaitFor([](const std::string& s) { return Shows(s, "Breakpoint 1") && Shows(s, ", FarMain ("); }, &screen))
            << screen;
        for (const char* line : {"kill", "y", "quit"}) {
            tmux.Type(line);
            tmux.Press({"Enter"});
        }
    }
#endif
}

} // namespace
