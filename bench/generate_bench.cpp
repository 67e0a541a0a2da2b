/* generate_bench.cpp: the speed of tumbler's generation step, in password
 * characters per second.
 *
 * The step runs as tumbler runs it: candidate bytes from the system's random
 * source through the run's pool, the length read with the host's
 * text-to-integer conversion, over the dialog's items as they open, for 8 and
 * 511 characters, with the default choices (Latin letters of both cases and
 * digits) and with digits only. Side by side in the same run: the floor of its
 * input, the random source's own throughput in the block size the step reads
 * (a step cannot outrun the bytes it consumes: 256 / 62 bytes per accepted
 * character with the default choices, 256 / 10 with digits only), and pwgen -s
 * started as a process for 1,000 passwords of the same length, so that its
 * start-up is spread over many passwords. */
#include "generate.h"
#include "host/conversions.h"
#include "item_templates.h"
#include "platform.h"
#include "summary.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {

constexpr int Lengths[] = {8, 511};

/* How many of the 256 byte values each choice accepts. */
constexpr double DefaultAccepted = 62;
constexpr double DigitsAccepted = 10;

HostFunctionTable hostTable;
StartupInfo hostInfo;

void InitHost()
{
    hostTable.StructSize = sizeof hostTable;
    hostTable.TextToInteger = HostTextToInteger;
    hostTable.IntegerToText = HostIntegerToText;
    hostInfo.StructSize = sizeof hostInfo;
    hostInfo.FunctionTable = &hostTable;
}

/* The dialog as it opens, asking for length characters; digitsOnly turns the
 * Letters box off. */
void PrepareItems(DialogItem* items, int length, bool digitsOnly)
{
    ExpandItemTemplates(TumblerItems, items, TumblerItemCount);
    std::snprintf(items[LengthFieldItem].Data, ItemTextSize, "%d", length);
    if (digitsOnly)
        items[LettersBoxItem].Selected = 0;
}

void Generate(benchmark::State& state, bool digitsOnly)
{
    const int length = static_cast<int>(state.range(0));
    DialogItem items[TumblerItemCount];
    PrepareItems(items, length, digitsOnly);
    RandomPool pool;
    InitRandomPool(&pool);
    for (auto _ : state) {
        GeneratePassword(items, &pool, &hostInfo);
        benchmark::DoNotOptimize(items[PasswordFieldItem].Data[0]);
    }
    if (std::strlen(items[PasswordFieldItem].Data) != static_cast<size_t>(length))
        state.SkipWithError("the step did not write the password");
    state.SetItemsProcessed(state.iterations() * length);
}

/* The random source read a pool's block at a time, as the step reads it. */
void RandomSource(benchmark::State& state)
{
    unsigned char block[RandomPoolSize];
    for (auto _ : state) {
        if (!RtlGenRandom(block, RandomPoolSize)) {
            state.SkipWithError("the random source failed");
            break;
        }
        benchmark::DoNotOptimize(block[0]);
    }
    state.SetBytesProcessed(state.iterations() * RandomPoolSize);
}

/* The passwords one pwgen process makes. */
constexpr int PwgenPasswords = 1000;

/* pwgen -s LENGTH 1000, its output thrown away. False when it cannot be
 * started or fails. */
bool RunPwgen(const char* length)
{
    static std::string count = std::to_string(PwgenPasswords);
    char* const arguments[] = {const_cast<char*>("pwgen"), const_cast<char*>("-s"),
                               const_cast<char*>(length), count.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child;
    const int spawned = posix_spawnp(&child, "pwgen", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Pwgen(benchmark::State& state)
{
    const std::string length = std::to_string(state.range(0));
    for (auto _ : state) {
        if (!RunPwgen(length.c_str())) {
            state.SkipWithError("pwgen is not installed or failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * PwgenPasswords);
}

void RegisterAll()
{
    for (int length : Lengths) {
        benchmark::RegisterBenchmark("Generate/Default", Generate, false)->Arg(length);
        benchmark::RegisterBenchmark("Generate/Digits", Generate, true)->Arg(length);
        benchmark::RegisterBenchmark("Pwgen", Pwgen)->Arg(length)->UseRealTime();
    }
    benchmark::RegisterBenchmark("RandomSource", RandomSource);
}

void Summarize(const Figures& figures)
{
    PrintSummaryHeading("generation step: password characters per second");
    const double randomBytes = CounterOf(FindFigure(figures, "RandomSource"), "bytes_per_second");
    const double sourceMargin = RateMargin(FindFigure(figures, "RandomSource"), "bytes_per_second");
    for (int length : Lengths) {
        const std::string size = std::to_string(length) + " chars";
        /* At 511 characters the host's text-to-integer conversion, called
         * after every accepted character, takes about a tenth of the floor's
         * time per character (1.6 of 15 ns): 0.9 would leave the step nothing
         * of its own. */
        const double floorGoal = length == 511 ? 0.8 : 0.55;
        const double byDefault = CounterOf(FindFigure(figures, NameOf("Generate/Default", length)), "items_per_second");
        const double digits = CounterOf(FindFigure(figures, NameOf("Generate/Digits", length)), "items_per_second");
        const double defaultFloor = randomBytes * DefaultAccepted / 256;
        const double digitsFloor = randomBytes * DigitsAccepted / 256;
        const double defaultMargin = RatioMargin(
            RateMargin(FindFigure(figures, NameOf("Generate/Default", length)), "items_per_second"), sourceMargin);
        const double digitsMargin = RatioMargin(
            RateMargin(FindFigure(figures, NameOf("Generate/Digits", length)), "items_per_second"), sourceMargin);
        PrintRatioWithin("default " + size + " / random source floor",
                         FormatRate(byDefault, "ch") + " vs " + FormatRate(defaultFloor, "ch"),
                         byDefault / defaultFloor, defaultMargin, Goal::AtLeast, floorGoal);
        PrintRatioWithin("digits " + size + " / random source floor",
                         FormatRate(digits, "ch") + " vs " + FormatRate(digitsFloor, "ch"), digits / digitsFloor,
                         digitsMargin, Goal::AtLeast, floorGoal);
        const Figure* pwgen = FindFigure(figures, NameOf("Pwgen", length));
        const double pwgenRate = CounterOf(pwgen, "items_per_second");
        if (pwgenRate == 0) {
            PrintSkipped("default " + size + " / pwgen -s (1,000 a process)",
                         pwgen != nullptr ? pwgen->message : "not run");
            continue;
        }
        /* pwgen's own speed swings with the machine's load, and no step can
         * pass the random source's floor: the floor's own ratio to pwgen is
         * printed beside it, and the step's goal is the floor's row above. */
        PrintRatio("default " + size + " / pwgen -s (1,000 a process)",
                   FormatRate(byDefault, "ch") + " vs " + FormatRate(pwgenRate, "ch"), byDefault / pwgenRate,
                   Goal::None, 0);
        PrintRatio("  ceiling: random source floor / pwgen -s",
                   FormatRate(defaultFloor, "ch") + " vs " + FormatRate(pwgenRate, "ch"), defaultFloor / pwgenRate,
                   Goal::None, 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    InitHost();
    RegisterAll();
    Figures figures;
    if (RunBenchmarks(argc, argv, &figures) != 0)
        return 1;
    Summarize(figures);
    return 0;
}
