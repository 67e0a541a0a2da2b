/* split_bench.cpp: the throughput of SplitArguments on command texts of 256 B
 * to 1 MiB, against the memory floor (memcpy and strlen of the same bytes) and
 * against glib's g_shell_parse_argv on the same texts.
 *
 * SplitArguments takes the fastest path the processor runs; the AVX2 path and
 * the byte loop are measured on their own too, for information.
 *
 * Each benchmark rotates through 2 MiB of different texts of its size, so that
 * the branch predictor cannot learn one text. Every figure is in bytes of
 * command text per second. */
#include "command_texts.h"
#include "platform.h"
#include "summary.h"
#include "launcher/split_arguments.h"

#include <benchmark/benchmark.h>
#ifdef HAVE_GLIB
#include <glib.h>
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr size_t PoolBytes = 2 << 20;
constexpr size_t Sizes[] = {256, 4096, 32768, 1 << 20};

/* The splitter's least share of memcpy's speed on the same bytes: a split of
 * 256 bytes carries the fixed cost of its two blocks. memcpy's own speed
 * swings on a shared machine (the same build gave 0.064 to 0.113 at 4 KiB),
 * so the row carries the measured margin of both figures. */
double MemcpyGoal(size_t size) { return size == 256 ? 0.045 : 0.075; }

const std::vector<std::string>& TextsOfSize(size_t size)
{
    static std::map<size_t, std::vector<std::string>> pools;
    std::vector<std::string>& pool = pools[size];
    if (pool.empty())
        pool = MakeCommandTexts(size, PoolBytes);
    return pool;
}

/* Runs one iteration of work per text, rotating through the texts of the
 * benchmark's size, and counts the bytes. */
template <typename Work>
void OverTexts(benchmark::State& state, Work work)
{
    const size_t size = static_cast<size_t>(state.range(0));
    const std::vector<std::string>& texts = TextsOfSize(size);
    size_t next = 0;
    for (auto _ : state) {
        if (!work(texts[next]))
            return;
        if (++next == texts.size())
            next = 0;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

/* SplitArguments, or with a path given, SplitArgumentsBy that path. */
void Split(benchmark::State& state, int path)
{
    OverTexts(state, [&state, path](const std::string& text) {
        int count = 0;
        char** vector = nullptr;
        char* buffer = path < 0 ? SplitArguments(text.c_str(), &count, &vector)
                                : SplitArgumentsBy(static_cast<SplitPath>(path), text.c_str(), &count, &vector);
        if (vector == nullptr) {
            state.SkipWithError("a block could not be taken");
            return false;
        }
        benchmark::DoNotOptimize(vector[count - 1]);
        HeapFree(GetProcessHeap(), 0, vector);
        HeapFree(GetProcessHeap(), 0, buffer);
        return true;
    });
}

void Memcpy(benchmark::State& state)
{
    std::vector<char> destination(static_cast<size_t>(state.range(0)) + 1);
    OverTexts(state, [&destination](const std::string& text) {
        std::memcpy(destination.data(), text.c_str(), text.size() + 1);
        benchmark::ClobberMemory();
        return true;
    });
}

void Strlen(benchmark::State& state)
{
    OverTexts(state, [](const std::string& text) {
        const char* bytes = text.c_str();
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(std::strlen(bytes));
        return true;
    });
}

#ifdef HAVE_GLIB
/* The number of arguments g_shell_parse_argv finds in text, or -1. */
int GShellCount(const std::string& text)
{
    gint count = 0;
    gchar** arguments = nullptr;
    if (!g_shell_parse_argv(text.c_str(), &count, &arguments, nullptr))
        return -1;
    g_strfreev(arguments);
    return count;
}

void GShell(benchmark::State& state)
{
    /* Both parsers must see the same arguments, or the comparison is void. */
    const std::string& first = TextsOfSize(static_cast<size_t>(state.range(0)))[0];
    int ours = 0;
    char** vector = nullptr;
    char* buffer = SplitArguments(first.c_str(), &ours, &vector);
    HeapFree(GetProcessHeap(), 0, vector);
    HeapFree(GetProcessHeap(), 0, buffer);
    if (GShellCount(first) != ours) {
        state.SkipWithError("g_shell_parse_argv splits the texts differently");
        return;
    }
    OverTexts(state, [&state](const std::string& text) {
        gint count = 0;
        gchar** arguments = nullptr;
        GError* error = nullptr;
        if (!g_shell_parse_argv(text.c_str(), &count, &arguments, &error)) {
            state.SkipWithError(error->message);
            g_error_free(error);
            return false;
        }
        g_strfreev(arguments);
        return true;
    });
}
#endif

/* Each split path's benchmark name, and its name in the table. */
const char* const PathNames[] = {"SplitByteLoop", "SplitAvx2", "SplitAvx512"};
const char* const PathLabels[] = {"byte loop", "AVX2 path", "AVX-512 path"};

void RegisterAll()
{
    for (size_t size : Sizes) {
        const auto range = static_cast<int64_t>(size);
        benchmark::RegisterBenchmark("Split", Split, -1)->Arg(range);
        /* Each path on its own, for the table: the byte loop is what every
         * other processor and the 32-bit builds run. */
        for (int path = 0; path < SplitPathCount; ++path) {
            if (path != SplitAvx512 && SplitPathRuns(static_cast<SplitPath>(path)))
                benchmark::RegisterBenchmark(PathNames[path], Split, path)->Arg(range);
        }
        benchmark::RegisterBenchmark("Memcpy", Memcpy)->Arg(range);
        benchmark::RegisterBenchmark("Strlen", Strlen)->Arg(range);
#ifdef HAVE_GLIB
        benchmark::RegisterBenchmark("GShell", GShell)->Arg(range);
#endif
    }
}

double BytesPerSecond(const Figure* figure) { return CounterOf(figure, "bytes_per_second"); }

std::string SizeText(size_t size)
{
    return size >= 1024 ? std::to_string(size / 1024) + " KiB" : std::to_string(size) + " B";
}

/* One row: the splitter's throughput over another figure's. */
void PrintAgainst(const Figures& figures, size_t size, const char* what, const char* name,
                  Goal goal, double bound)
{
    const double split = BytesPerSecond(FindFigure(figures, NameOf("Split", static_cast<long long>(size))));
    const Figure* other = FindFigure(figures, NameOf(name, static_cast<long long>(size)));
    const std::string label = "split " + SizeText(size) + " / " + what;
    if (split == 0 || BytesPerSecond(other) == 0) {
        PrintSkipped(label, other != nullptr && other->skipped ? other->message : "not run");
        return;
    }
    const Figure* splitFigure = FindFigure(figures, NameOf("Split", static_cast<long long>(size)));
    const double margin =
        RatioMargin(RateMargin(splitFigure, "bytes_per_second"), RateMargin(other, "bytes_per_second"));
    PrintRatioWithin(label, FormatRate(split, "B") + " vs " + FormatRate(BytesPerSecond(other), "B"),
                     split / BytesPerSecond(other), margin, goal, bound);
}

void Summarize(const Figures& figures)
{
    PrintSummaryHeading("SplitArguments: bytes of command text per second");
    for (size_t size : Sizes) {
        PrintAgainst(figures, size, "memcpy", "Memcpy", Goal::AtLeast, MemcpyGoal(size));
        const double memcpy = BytesPerSecond(FindFigure(figures, NameOf("Memcpy", static_cast<long long>(size))));
        for (int path : {SplitAvx2, SplitByteLoop}) {
            const double by = BytesPerSecond(FindFigure(figures, NameOf(PathNames[path], static_cast<long long>(size))));
            if (by != 0 && memcpy != 0)
                PrintRatio(std::string(PathLabels[path]) + " " + SizeText(size) + " / memcpy",
                           FormatRate(by, "B") + " vs " + FormatRate(memcpy, "B"), by / memcpy, Goal::None, 0);
        }
        PrintAgainst(figures, size, "strlen", "Strlen", Goal::None, 0);
#ifdef HAVE_GLIB
        PrintAgainst(figures, size, "g_shell_parse_argv", "GShell", Goal::AtLeast, 10);
#else
        PrintSkipped("split " + SizeText(size) + " / g_shell_parse_argv",
                     "glib-2.0 was not found when this program was built");
#endif
    }
}

} // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    Figures figures;
    if (RunBenchmarks(argc, argv, &figures) != 0)
        return 1;
    Summarize(figures);
    return 0;
}
