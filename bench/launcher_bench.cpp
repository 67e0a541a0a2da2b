/* launcher_bench.cpp: what one run through the launcher costs.
 *
 * The real launcher.so runs the echo applet test.so for the command a user
 * types in the module's folder, "test.so a b c", and for the same command with
 * the module's absolute path, with a host whose message service returns at
 * once; the program works in the module's folder.
 * Side by side in the same run, call by call in alternation: the bare round
 * trip of the same module (load, look up FarMain, call, unload), which is the
 * floor for any design that loads a module per run; the panel path
 * (OpenFilePlugin with a name and a size of 0) against the same floor; and the
 * same work done by starting a small static program as a process and waiting
 * for it; and the checked round trip, the bare one with only the checks that
 * keep the dynamic linker from a file that would hang or crash it and make
 * sure that the file loaded by its path is the file checked (the floor of a
 * safe loader that names its modules), against the launcher, and for
 * information against the bare one. A pair's figures are the medians of its
 * calls, so that the moments when a shared machine is busy elsewhere move
 * neither side.
 *
 * After the timings the program runs itself once more under callgrind
 * (--callgrind-child) to count the instructions of one run of each after a
 * warm-up; --no-callgrind leaves that out. */
#include "applet.h"
#include "callgrind_count.h"
#include "host.h"
#include "mapped_files.h"
#include "summary.h"
#include "tests/no_mapping_query.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HAVE_CALLGRIND 1
#else
#define HAVE_CALLGRIND 0
#endif

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
std::string command;         /* "ABSOLUTE/test.so a b c" */
std::string relativeCommand; /* "test.so a b c", run in the module's folder */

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
    const std::string path = TEST_APPLET_PATH;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "cannot work in %s\n", folder.c_str());
        return false;
    }
    relativeCommand = name.find(' ') != std::string::npos ? "\"" + name + "\" a b c" : name + " a b c";
    return true;
}

void RunCommand() { openPlugin(0, command.c_str()); }

void RunRelativeCommand() { openPlugin(0, relativeCommand.c_str()); }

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

/* How a checked round trip finds that the object the linker loaded holds
 * the file checked. */
enum class Identity {
    Loader, /* as the loader does: the mapping query, else the linker's answer */
    Text,   /* the maps' text up to the module's line, as before the linker was asked */
};

/* Whether the file mapped at address is the file of status, from the maps'
 * text alone. */
bool SameFileInText(uintptr_t address, const struct stat& status)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    FileIdentity mapped;
    const bool same = maps >= 0 && FindMappedFileInText(maps, address, &mapped) &&
                      mapped.device == static_cast<uint64_t>(status.st_dev) &&
                      mapped.inode == static_cast<uint64_t>(status.st_ino);
    if (maps >= 0)
        close(maps);
    return same;
}

/* The bare round trip with the checks that any loader needs before it hands
 * a file to the dynamic linker, and nothing else: the file opened without
 * blocking, found to be a regular file, its first 1,024 bytes read, loaded
 * by its path into the program's namespace as the loader loads it, and the
 * object loaded found to hold the file checked, the way given. As the
 * loader does it, the floor of a safe loader that names its modules. */
void CheckedRoundTripBy(Identity identity)
{
    static const char* const vector[] = {TEST_APPLET_PATH, "a", "b", "c"};
    const int file = open(TEST_APPLET_PATH, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return;
    struct stat status;
    unsigned char header[1024];
    void* module = nullptr;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && pread(file, header, sizeof header, 0) > 0) {
        const link_map* lastBefore = LastLoadedObject();
        module = dlmopen(LM_ID_BASE, TEST_APPLET_PATH, RTLD_NOW | RTLD_LOCAL);
        const link_map* loaded = static_cast<link_map*>(module);
        const bool same = loaded != nullptr && (identity == Identity::Loader
                                                    ? IsLoadedFromFile(loaded, lastBefore, file, status)
                                                    : SameFileInText(reinterpret_cast<uintptr_t>(loaded->l_ld), status));
        if (module != nullptr && !same) {
            dlclose(module);
            module = nullptr;
        }
    }
    close(file);
    if (module == nullptr)
        return;
    auto farMain = reinterpret_cast<FarMainFunction>(dlsym(module, "FarMain"));
    if (farMain != nullptr)
        farMain(&hostInfo, 4, vector, 0);
    dlclose(module);
}

void CheckedRoundTrip() { CheckedRoundTripBy(Identity::Loader); }
void CheckedByText() { CheckedRoundTripBy(Identity::Text); }

/* The same as a kernel without the mapping query runs them (before Linux
 * 6.11): this program's ioctl fails the query meanwhile. */
void WithoutQuery(void (*run)())
{
    mappingQueryMissing = true;
    run();
    mappingQueryMissing = false;
}
void CheckedWithoutQuery() { WithoutQuery(CheckedRoundTrip); }
void RunWithoutQuery() { WithoutQuery(RunCommand); }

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

/* Set when the echo program could not be started or failed. */
bool spawnFailed;

void RunEchoProcess()
{
    if (!SpawnEchoProcess())
        spawnFailed = true;
}

/* Nanoseconds that one call of run takes. */
double NanosecondsOf(void (*run)())
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

/* Mappings a process may hold besides its own: the cost of the maps' text
 * grows with them, the linker's answer does not. */
constexpr int ManyMappings = 60000;

/* One pair of cases measured call by call in alternation, the order swapping
 * every turn, so that both meet the same moments of a shared machine's load.
 * The lower case runs lowerCalls times a turn, each call timed: a process
 * start leaves the caches cold for whatever runs next, and the launcher is
 * measured at its usual speed, not only right after a process. Each turn
 * shows messagesPerTurn messages. */
struct Pair {
    const char* name;
    const char* upperName; /* the case on top of the ratio */
    void (*upper)();
    const char* lowerName; /* the case below it */
    void (*lower)();
    int lowerCalls;
    uint64_t messagesPerTurn;
    int extraMappings = 0; /* mappings made below the modules' for the pair's time */
};

double Median(std::vector<double>* values)
{
    if (values->empty())
        return 0;
    const auto middle = values->begin() + static_cast<ptrdiff_t>(values->size() / 2);
    std::nth_element(values->begin(), middle, values->end());
    return *middle;
}

/* Makes count mappings of one page each at low addresses, below wherever
 * the linker maps a module, so that each costs a line of the maps' text
 * before the module's; returns the span to unmap, or MAP_FAILED. Pages of
 * two protections alternate, so that none merges with its neighbour. */
void* MakeMappings(int count, size_t* span)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    *span = page * static_cast<size_t>(count);
    void* low = reinterpret_cast<void*>(uintptr_t{1} << 32);
    void* area = mmap(low, *span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (area == MAP_FAILED)
        return area;
    for (int i = 1; i < count; i += 2)
        mprotect(static_cast<char*>(area) + page * static_cast<size_t>(i), page, PROT_READ);
    return area;
}

/* Counters: each case's median time per call in ns (UPPER_ns and LOWER_ns)
 * and "ratio", the upper's median over the lower's. */
void TimePair(benchmark::State& state, const Pair* pair)
{
    size_t span = 0;
    void* mappings = pair->extraMappings > 0 ? MakeMappings(pair->extraMappings, &span) : nullptr;
    if (mappings == MAP_FAILED) {
        for (auto _ : state) {
        }
        state.SkipWithError("the extra mappings could not be made");
        return;
    }
    std::vector<double> upperTimes, lowerTimes;
    bool upperFirst = true;
    const uint64_t before = messagesShown;
    spawnFailed = false;
    for (auto _ : state) {
        if (upperFirst)
            upperTimes.push_back(NanosecondsOf(pair->upper));
        for (int call = 0; call < pair->lowerCalls; ++call)
            lowerTimes.push_back(NanosecondsOf(pair->lower));
        if (!upperFirst)
            upperTimes.push_back(NanosecondsOf(pair->upper));
        upperFirst = !upperFirst;
    }
    if (mappings != nullptr)
        munmap(mappings, span);
    const double upper = Median(&upperTimes);
    const double lower = Median(&lowerTimes);
    const auto turns = static_cast<uint64_t>(state.iterations());
    if (spawnFailed || messagesShown - before != turns * pair->messagesPerTurn) {
        state.SkipWithError(spawnFailed ? "the echo program did not run" : "the applet did not run every time");
        return;
    }
    using benchmark::Counter;
    state.counters[std::string(pair->upperName) + "_ns"] = Counter(upper);
    state.counters[std::string(pair->lowerName) + "_ns"] = Counter(lower);
    state.counters["ratio"] = upper / lower;
}

const Pair Pairs[] = {
    {"Run", "launcher", RunCommand, "bare", BareRoundTripOfRun, 1, 2},
    {"RunRelative", "launcher", RunRelativeCommand, "bare", BareRoundTripOfRun, 1, 2},
    {"Panel", "launcher", OpenFromPanel, "bare", BareRoundTripOfPanel, 1, 2},
    {"Process", "process", RunEchoProcess, "launcher", RunRelativeCommand, 4, 4},
    {"CheckedFloor", "checked", CheckedRoundTrip, "bare", BareRoundTripOfRun, 1, 2},
    {"RunOverChecked", "launcher", RunCommand, "checked", CheckedRoundTrip, 1, 2},
    {"CheckedNoQuery", "checked", CheckedWithoutQuery, "bare", BareRoundTripOfRun, 1, 2},
    {"RunNoQuery", "launcher", RunWithoutQuery, "bare", BareRoundTripOfRun, 1, 2},
    {"RunOverCheckedNoQuery", "launcher", RunWithoutQuery, "checked", CheckedWithoutQuery, 1, 2},
    {"TextNoQuery", "text", CheckedByText, "bare", BareRoundTripOfRun, 1, 2},
    {"RunNoQueryAmongMappings", "launcher", RunWithoutQuery, "bare", BareRoundTripOfRun, 1, 2, ManyMappings},
    {"TextAmongMappings", "text", CheckedByText, "bare", BareRoundTripOfRun, 1, 2, ManyMappings},
};

void RegisterAll()
{
    for (const Pair& pair : Pairs)
        benchmark::RegisterBenchmark(pair.name, TimePair, &pair)->UseRealTime();
}

/* ---- Instruction counts ----------------------------------------------------- */

struct CountedCase {
    const char* name;
    void (*run)();
};
constexpr CountedCase CountedCases[] = {
    {"launcher-run", RunCommand},
    {"launcher-run-relative", RunRelativeCommand},
    {"bare-run", BareRoundTripOfRun},
    {"launcher-panel", OpenFromPanel},
    {"bare-panel", BareRoundTripOfPanel},
    {"checked-run", CheckedRoundTrip},
    {"launcher-run-noquery", RunWithoutQuery},
    {"checked-noquery", CheckedWithoutQuery},
    {"checked-text", CheckedByText},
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

/* Prints the ratio of a pair's two cases. */
void SummarizePair(const Figures& figures, const Pair& pair, const char* what, Goal goal, double bound)
{
    const Figure* figure = FindFigure(figures, pair.name);
    if (figure == nullptr || figure->skipped) {
        PrintSkipped(what, figure != nullptr ? figure->message : "not run");
        return;
    }
    const double upper = figure->counters.at(std::string(pair.upperName) + "_ns");
    const double lower = figure->counters.at(std::string(pair.lowerName) + "_ns");
    PrintRatioWithin(what, FormatTime(upper) + " vs " + FormatTime(lower), figure->counters.at("ratio"), RateMargin(figure, "ratio"),
                     goal, bound);
}

void SummarizeInstructions(const InstructionCounts& counts, const char* what, const char* name,
                           const char* floorName, Goal goal, double bound)
{
    auto figure = counts.find(name);
    auto floor = counts.find(floorName);
    if (figure == counts.end() || floor == counts.end() || floor->second == 0) {
        PrintSkipped(what, "no count");
        return;
    }
    PrintRatio(what, std::to_string(figure->second) + " vs " + std::to_string(floor->second) + " Ir",
               static_cast<double>(figure->second) / static_cast<double>(floor->second), goal, bound);
}

void Summarize(const Figures& figures, bool countInstructions)
{
    PrintSummaryHeading("launcher: a run of test.so \"a b c\", message service returning at once");
    /* The floor of any loader that checks what it loads: the bare round
     * trip with the checks alone, the same on every kernel. */
    SummarizePair(figures, Pairs[4], "floor: checked round trip / bare round trip (time)", Goal::None, 0);
    SummarizePair(figures, Pairs[0], "run, absolute: OpenPlugin / bare round trip (time)", Goal::AtMost, 1.20);
    SummarizePair(figures, Pairs[1], "run, relative: OpenPlugin / bare round trip (time)", Goal::AtMost, 1.20);
    SummarizePair(figures, Pairs[2], "panel: OpenFilePlugin / bare round trip (time)", Goal::AtMost, 1.20);
    SummarizePair(figures, Pairs[5], "run, absolute / checked round trip (time)", Goal::AtMost, 1.01);
    SummarizePair(figures, Pairs[3], "process spawn / OpenPlugin run (time)", Goal::AtLeast, 10);
    PrintSummaryHeading("the same on a kernel without the mapping query (before Linux 6.11), simulated");
    /* Without the query the check asks the dynamic linker for the object
     * that holds the open file, by the descriptor's name under
     * /proc/self/fd: that lookup is this kernel's floor (1.25 of the bare
     * round trip at rest), above the 1.20 that the run would otherwise be
     * held to. The run is held to its floor, and its ratio to the bare round
     * trip, among few mappings and among 60,000, is printed beside it. */
    SummarizePair(figures, Pairs[6], "floor: checked round trip / bare round trip (time)", Goal::None, 0);
    SummarizePair(figures, Pairs[7], "run, absolute: OpenPlugin / bare round trip (time)", Goal::None, 0);
    SummarizePair(figures, Pairs[8], "run, absolute / checked round trip (time)", Goal::AtMost, 1.01);
    SummarizePair(figures, Pairs[9], "checked by the maps' text / bare (time)", Goal::None, 0);
    SummarizePair(figures, Pairs[10], "run, 60,000 mappings / bare (time)", Goal::None, 0);
    SummarizePair(figures, Pairs[11], "maps' text, 60,000 mappings / bare (time)", Goal::None, 0);
    if (!countInstructions)
        return;
    std::string problem;
    const InstructionCounts counts = CountInstructionsUnderCallgrind("--callgrind-child", &problem);
    if (!problem.empty()) {
        PrintSkipped("instruction counts", problem);
        return;
    }
    SummarizeInstructions(counts, "floor: checked round trip / bare (instr.)", "checked-run", "bare-run",
                          Goal::None, 0);
    SummarizeInstructions(counts, "run, absolute: OpenPlugin / checked (instr.)", "launcher-run", "checked-run",
                          Goal::AtMost, 1.10);
    SummarizeInstructions(counts, "run, relative: OpenPlugin / checked (instr.)", "launcher-run-relative",
                          "checked-run", Goal::AtMost, 1.10);
    SummarizeInstructions(counts, "run, absolute: OpenPlugin / bare (instr.)", "launcher-run", "bare-run",
                          Goal::None, 0);
    SummarizeInstructions(counts, "run, relative: OpenPlugin / bare (instr.)", "launcher-run-relative",
                          "bare-run", Goal::None, 0);
    SummarizeInstructions(counts, "panel: OpenFilePlugin / bare round trip (instr.)", "launcher-panel",
                          "bare-panel", Goal::AtMost, 1.15);
    SummarizeInstructions(counts, "no query: checked round trip / bare (instr.)", "checked-noquery", "bare-run",
                          Goal::None, 0);
    SummarizeInstructions(counts, "no query: run, absolute / checked (instr.)", "launcher-run-noquery",
                          "checked-noquery", Goal::AtMost, 1.10);
    SummarizeInstructions(counts, "no query: maps' text / bare (instr.)", "checked-text", "bare-run", Goal::None,
                          0);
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
