/* paste_bench.cpp: the cost of a pasted character on the host's command line,
 * for pastes of 100, 1,000 and 10,000 characters.
 *
 * Each character of the paste is read by the main screen's key table, typed
 * at the end of the line, and the line's first shown character is found
 * again, as a redraw after every key would need (the host redraws less often
 * when keys arrive together, so this is its worst case). A paste costs time
 * in proportion to its length when the cost per character at 10,000
 * characters is that at 100; the summary gives their ratio, measured side by
 * side in the same run. */
#include "host/command_line.h"
#include "host/key_tables.h"
#include "summary.h"

#include <benchmark/benchmark.h>

#include <locale.h>

#include <string>

namespace {

constexpr int Lengths[] = {100, 1000, 10000};

/* The cells left for the text on an 80-column command line after a prompt
 * of about 20 cells. */
constexpr int Room = 60;

void Paste(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CommandLine line;
        for (int i = 0; i < length; ++i) {
            const Key key = static_cast<Key>(L'a' + i % 26);
            const MainAction action = MainActionOf(key, {!line.text.empty(), false});
            if (const TypedCharacter* typed = std::get_if<TypedCharacter>(&action))
                CommandLineType(line, typed->character);
            benchmark::DoNotOptimize(CommandLineFirstShown(line, Room));
        }
        if (line.text.size() != static_cast<size_t>(length)) {
            state.SkipWithError("the paste did not reach the command line");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * length);
}

void Summarize(const Figures& figures)
{
    PrintSummaryHeading("pasting on the command line: cost per character");
    const double shortPaste = CounterOf(FindFigure(figures, NameOf("Paste", 100)), "items_per_second");
    for (int length : {1000, 10000}) {
        const double rate = CounterOf(FindFigure(figures, NameOf("Paste", length)), "items_per_second");
        if (rate == 0 || shortPaste == 0) {
            PrintSkipped("per character, " + std::to_string(length) + " / 100 chars", "not measured");
            continue;
        }
        /* Time per character is the inverse of the rate. */
        PrintRatio("per character, " + std::to_string(length) + " / 100 chars",
                   FormatTime(1e9 / rate) + " vs " + FormatTime(1e9 / shortPaste), shortPaste / rate,
                   length == 10000 ? Goal::AtMost : Goal::None, 2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    /* Character widths as the host measures them. */
    setlocale(LC_CTYPE, "C.UTF-8");
    for (int length : Lengths)
        benchmark::RegisterBenchmark("Paste", Paste)->Arg(length);
    Figures figures;
    if (RunBenchmarks(argc, argv, &figures) != 0)
        return 1;
    Summarize(figures);
    return 0;
}
