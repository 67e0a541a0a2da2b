/* launcher_bench.cpp: what one run through the launcher costs.
 *
 * The real launcher.so runs the echo applet test.so for the command
 * "ABSOLUTE/test.so a b c", with a host whose message service returns at once.
 * Side by side in the same run: the bare round trip of the same module (load,
 * look up FarMain, call, unload), which is the floor for any design that loads
 * a module per run; the panel path (OpenFilePlugin with a name and a size of
 * 0) against the same floor; and the same work done by starting a small
 * static program as a process and waiting for it.
 *
 * After the timings the program runs itself once more under callgrind
 * (--callgrind-child) to count the instructions of one run of each after a
 * warm-up; --no-callgrind leaves that out. */
#include "applet.h"
#include "callgrind_count.h"
#include "host.h"
#include "summary.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HAVE_CALLGRIND 1
#else
#define HAVE_CALLGRIND 0
#endif

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

/* ---- The host --------------------------------------------------------------- */

/* Messages shown so far: how a benchmark knows the applet really ran. */
uint64_t messagesShown;

int ReturnAtOnce(HostWord, uint32_t, const char*, const char* const*, int, int)
{
    ++messagesShown;
    return 0;
}

int CancelAtOnce(HostWord, int, int, int, int, const char*, DialogItem*, int) { return -1; }

HostFunctionTable hostTable;
StartupInfo hostInfo;

void InitHost()
{
    hostTable.StructSize = sizeof hostTable;
    hostInfo.StructSize = sizeof hostInfo;
    hostInfo.Dialog = CancelAtOnce;
    hostInfo.Message = ReturnAtOnce;
    hostInfo.FunctionTable = &hostTable;
}

/* ---- The cases -------------------------------------------------------------- */

OpenPluginFunction openPlugin;
OpenFilePluginFunction openFilePlugin;
std::string command; /* "ABSOLUTE/test.so a b c" */

/* Loads launcher.so for good and hands it the host. False, with a message,
 * when it cannot be loaded. */
bool LoadLauncher()
{
    void* launcher = dlopen(LAUNCHER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (launcher == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", LAUNCHER_PATH, dlerror());
        return false;
    }
    auto setStartupInfo = reinterpret_cast<SetStartupInfoFunction>(dlsym(launcher, "SetStartupInfo"));
    openPlugin = reinterpret_cast<OpenPluginFunction>(dlsym(launcher, "OpenPlugin"));
    openFilePlugin = reinterpret_cast<OpenFilePluginFunction>(dlsym(launcher, "OpenFilePlugin"));
    if (setStartupInfo == nullptr || openPlugin == nullptr || openFilePlugin == nullptr) {
        std::fprintf(stderr, "%s lacks an entry point\n", LAUNCHER_PATH);
        return false;
    }
    setStartupInfo(&hostInfo);
    const bool quoted = std::strchr(TEST_APPLET_PATH, ' ') != nullptr;
    command = quoted ? "\"" TEST_APPLET_PATH "\" a b c" : TEST_APPLET_PATH " a b c";
    return true;
}

void RunCommand() { openPlugin(0, command.c_str()); }

void OpenFromPanel() { openFilePlugin(TEST_APPLET_PATH, nullptr, 0); }

/* Load, look up, call, unload: the launcher's work without the launcher. A
 * module that cannot be loaded shows no message, which TimeRun notices. */
void BareRoundTrip(intptr_t count)
{
    static const char* const vector[] = {TEST_APPLET_PATH, "a", "b", "c"};
    void* module = dlopen(TEST_APPLET_PATH, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return;
    auto farMain = reinterpret_cast<FarMainFunction>(dlsym(module, "FarMain"));
    if (farMain != nullptr)
        farMain(&hostInfo, count, vector, 0);
    dlclose(module);
}

void BareRoundTripOfRun() { BareRoundTrip(4); }
void BareRoundTripOfPanel() { BareRoundTrip(1); }

/* Starts the static echo program with the same arguments and waits for it.
 * False when it could not be started or did not end well. */
bool SpawnEchoProcess()
{
    static char path[] = ECHO_PROCESS_PATH;
    static char a[] = "a", b[] = "b", c[] = "c";
    static char* const arguments[] = {path, a, b, c, nullptr};
    pid_t child;
    if (posix_spawn(&child, path, nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/* ---- Benchmarks ------------------------------------------------------------- */

/* Times run, which must show exactly one message each time. */
void TimeRun(benchmark::State& state, void (*run)())
{
    const uint64_t before = messagesShown;
    for (auto _ : state)
        run();
    if (messagesShown - before != static_cast<uint64_t>(state.iterations()))
        state.SkipWithError("the applet did not run every time");
}

void TimeProcess(benchmark::State& state)
{
    for (auto _ : state) {
        if (!SpawnEchoProcess()) {
            state.SkipWithError("the echo program did not run");
            break;
        }
    }
}

void RegisterAll()
{
    benchmark::RegisterBenchmark("Launcher/Run", TimeRun, RunCommand)->UseRealTime();
    benchmark::RegisterBenchmark("Bare/Run", TimeRun, BareRoundTripOfRun)->UseRealTime();
    benchmark::RegisterBenchmark("Launcher/Panel", TimeRun, OpenFromPanel)->UseRealTime();
    benchmark::RegisterBenchmark("Bare/Panel", TimeRun, BareRoundTripOfPanel)->UseRealTime();
    benchmark::RegisterBenchmark("Process/Run", TimeProcess)->UseRealTime();
}

/* ---- Instruction counts ----------------------------------------------------- */

struct CountedCase {
    const char* name;
    void (*run)();
};
constexpr CountedCase CountedCases[] = {
    {"launcher-run", RunCommand},
    {"bare-run", BareRoundTripOfRun},
    {"launcher-panel", OpenFromPanel},
    {"bare-panel", BareRoundTripOfPanel},
};

/* Under callgrind: two warm-up runs of every case, then one counted run of
 * each, dumped under its own name. */
int CallgrindChild()
{
#if HAVE_CALLGRIND
    for (const CountedCase& counted : CountedCases) {
        counted.run();
        counted.run();
    }
    for (const CountedCase& counted : CountedCases) {
        CALLGRIND_ZERO_STATS;
        counted.run();
        CALLGRIND_DUMP_STATS_AT(counted.name);
    }
    return 0;
#else
    std::fprintf(stderr, "built without valgrind's callgrind.h: nothing to count\n");
    return 1;
#endif
}

/* ---- Summary ---------------------------------------------------------------- */

/* Prints the ratio of the times of the benchmarks named top and bottom. */
void SummarizeTime(const Figures& figures, const char* what, const char* top, const char* bottom,
                   Goal goal, double bound)
{
    const Figure* upper = FindFigure(figures, top);
    const Figure* lower = FindFigure(figures, bottom);
    for (const Figure* figure : {upper, lower}) {
        if (figure == nullptr || figure->skipped) {
            PrintSkipped(what, figure != nullptr ? figure->message : "not run");
            return;
        }
    }
    PrintRatio(what, FormatTime(upper->nanoseconds) + " vs " + FormatTime(lower->nanoseconds),
               upper->nanoseconds / lower->nanoseconds, goal, bound);
}

void SummarizeInstructions(const InstructionCounts& counts, const char* what, const char* name,
                           const char* floorName, double bound)
{
    auto figure = counts.find(name);
    auto floor = counts.find(floorName);
    if (figure == counts.end() || floor == counts.end() || floor->second == 0) {
        PrintSkipped(what, "no count");
        return;
    }
    PrintRatio(what, std::to_string(figure->second) + " vs " + std::to_string(floor->second) + " Ir",
               static_cast<double>(figure->second) / static_cast<double>(floor->second), Goal::AtMost,
               bound);
}

void Summarize(const Figures& figures, bool countInstructions)
{
    PrintSummaryHeading("launcher: a run of test.so \"a b c\", message service returning at once");
    SummarizeTime(figures, "run: OpenPlugin / bare round trip (time)", "Launcher/Run", "Bare/Run",
                  Goal::AtMost, 1.05);
    SummarizeTime(figures, "panel: OpenFilePlugin / bare round trip (time)", "Launcher/Panel",
                  "Bare/Panel", Goal::AtMost, 1.05);
    SummarizeTime(figures, "process spawn / OpenPlugin run (time)", "Process/Run", "Launcher/Run",
                  Goal::AtLeast, 10);
    if (!countInstructions)
        return;
    std::string problem;
    const InstructionCounts counts = CountInstructionsUnderCallgrind("--callgrind-child", &problem);
    if (!problem.empty()) {
        PrintSkipped("instruction counts", problem);
        return;
    }
    SummarizeInstructions(counts, "run: OpenPlugin / bare round trip (instr.)", "launcher-run",
                          "bare-run", 1.15);
    SummarizeInstructions(counts, "panel: OpenFilePlugin / bare round trip (instr.)", "launcher-panel",
                          "bare-panel", 1.15);
}

} // namespace

int main(int argc, char** argv)
{
    InitHost();
    if (!LoadLauncher())
        return 1;
    if (argc == 2 && std::strcmp(argv[1], "--callgrind-child") == 0)
        return CallgrindChild();

    bool countInstructions = true;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-callgrind") == 0)
            countInstructions = false;
        else
            arguments.push_back(argv[i]);
    }
    RegisterAll();
    Figures figures;
    if (RunBenchmarks(static_cast<int>(arguments.size()), arguments.data(), &figures) != 0)
        return 1;
    Summarize(figures, countInstructions);
    return 0;
}
