/* summary.cpp: the median-keeping reporter and the summary table. */
#include "summary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

/* The console report as usual, keeping the median of every benchmark (or its
 * one run, when it was not repeated) as it passes by. */
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(Figures* figures) : figures_(figures) {}

    // Each run is kept before the console report prints it, so the figures fill in the order the
    // library reports runs.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            Keep(run);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    void Keep(const Run& run)
    {
        // The key is the function name plus "/args" when there are arguments, for example
        // "Split/32768", matching what NameOf builds.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        // operator[] creates a default Figure the first time a name is seen, so an error, cv or
        // median run each leaves an entry under that name.
        Figure& figure = (*figures_)[name];
        // A failed run marks the figure skipped with the library's error message and keeps nothing
        // else from it.
        if (run.error_occurred) {
            figure.skipped = true;
            figure.message = run.error_message;
            return;
        }
        /* The coefficient of variation is a fraction, not a time: it is
         * kept as it stands, not per iteration. */
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv") {
            // For the cv aggregate, the real time and each counter value already hold the spread
            // as a fraction. The repetition count is kept here because MedianMargin needs it.
            figure.timeSpread = run.real_accumulated_time;
            for (const auto& [counterName, counter] : run.counters)
                figure.counterSpreads[counterName] = counter.value;
            figure.repetitions = static_cast<int>(run.repetitions);
            return;
        }
        // Mean, stddev and any other aggregate are dropped. A run that is not an aggregate, such
        // as the single run of an unrepeated benchmark, passes on and is kept as the median.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            return;
        // A later median for the same name clears a skipped mark left by an earlier report.
        figure.skipped = false;
        // The adjusted real time is per iteration in run.time_unit. Dividing by the unit's
        // multiplier gives seconds, so 12.5 in microseconds becomes 12.5e-6 s, or 12500 ns.
        figure.nanoseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        // Cleared so that counters from an earlier run under this name do not linger.
        figure.counters.clear();
        for (const auto& [counterName, counter] : run.counters)
            figure.counters[counterName] = counter.value;
    }

    Figures* figures_;
};

} // namespace

int RunBenchmarks(int argc, char** argv, Figures* figures)
{
    /* The defaults come first so that the caller's options override them.
     * Many short repetitions in random order put every benchmark through the
     * same swings of a shared machine's load, and their median stays steady
     * where a few long runs do not. */
    static char repetitions[] = "--benchmark_repetitions=20";
    static char minimumTime[] = "--benchmark_min_time=0.1";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments{argv[0], repetitions, minimumTime, interleaving, aggregatesOnly};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    // The count leaves out the null pointer that ends the argv-style array.
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    // Initialize takes out the options it understands and lowers count, so anything left over was
    // not understood.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    // The reporter writes into figures while RunSpecifiedBenchmarks runs, so figures is complete
    // once that call returns.
    MedianReporter reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

const Figure* FindFigure(const Figures& figures, const std::string& name)
{
    auto found = figures.find(name);
    return found == figures.end() ? nullptr : &found->second;
}

std::string NameOf(const char* function, long long argument)
{
    return std::string(function) + '/' + std::to_string(argument);
}

double CounterOf(const Figure* figure, const char* name)
{
    // A missing figure and a skipped one both read as 0, the same as an absent counter.
    if (figure == nullptr || figure->skipped)
        return 0;
    auto found = figure->counters.find(name);
    return found == figure->counters.end() ? 0 : found->second;
}

void PrintSummaryHeading(const char* title)
{
    std::printf("\n%s\n", title);
    std::printf("%-50s %-34s %9s  %-9s %s\n", "comparison", "figures", "ratio", "goal", "verdict");
}

bool PrintRatio(const std::string& what, const std::string& figures, double ratio, Goal goal,
                double bound)
{
    // With Goal::None the goal column shows "-" and met stays true.
    char goalText[32] = "-";
    bool met = true;
    if (goal == Goal::AtMost) {
        std::snprintf(goalText, sizeof goalText, "<= %.3g", bound);
        met = ratio <= bound;
    } else if (goal == Goal::AtLeast) {
        std::snprintf(goalText, sizeof goalText, ">= %.3g", bound);
        met = ratio >= bound;
    }
    const char* verdict = goal == Goal::None ? "" : met ? "met" : "MISSED";
    std::printf("%-50s %-34s %8.3fx  %-9s %s\n", what.c_str(), figures.c_str(), ratio, goalText,
                verdict);
    return met;
}

double MedianMargin(double spread, int repetitions)
{
    // The test !(spread > 0) also catches a spread that is negative or NaN.
    if (repetitions < 2 || !(spread > 0))
        return 0;
    // The factor 1.96 is the 95 % normal quantile, and 1.2533 is about sqrt(pi/2). For example, a
    // spread of 0.05 over 20 repetitions gives 1.96 × 1.2533 × 0.05 / 4.472 ≈ 0.0275.
    return 1.96 * 1.2533 * spread / std::sqrt(static_cast<double>(repetitions));
}

double RateMargin(const Figure* figure, const char* name)
{
    if (figure == nullptr || figure->skipped)
        return 0;
    const auto found = figure->counterSpreads.find(name);
    // The repetition count is the one the cv aggregate recorded in Keep.
    return found == figure->counterSpreads.end() ? 0 : MedianMargin(found->second, figure->repetitions);
}

double RatioMargin(double a, double b)
{
    // Relative margins combine in quadrature, so margins of 0.03 and 0.04 give 0.05.
    return std::sqrt(a * a + b * b);
}

bool PrintRatioWithin(const std::string& what, const std::string& figures, double ratio, double margin,
                      Goal goal, double bound)
{
    char goalText[32] = "-";
    // The relative margin becomes an absolute reach around the ratio. For example, with ratio 1.1,
    // margin 0.05 and an AtMost bound of 1.05, the reach is 0.055. The goal is missed, but 1.1 −
    // 0.055 = 1.045 is within 1.05, so the row reads "met within noise".
    const double reach = ratio * margin;
    bool met = true;
    bool withinNoise = false;
    if (goal == Goal::AtMost) {
        std::snprintf(goalText, sizeof goalText, "<= %.3g", bound);
        met = ratio <= bound;
        withinNoise = !met && ratio - reach <= bound;
    } else if (goal == Goal::AtLeast) {
        std::snprintf(goalText, sizeof goalText, ">= %.3g", bound);
        met = ratio >= bound;
        withinNoise = !met && ratio + reach >= bound;
    }
    const char* verdict = goal == Goal::None ? "" : met ? "met" : withinNoise ? "met within noise" : "MISSED";
    char ratioText[48];
    std::snprintf(ratioText, sizeof ratioText, "%.3fx ±%.3f", ratio, reach);
    std::printf("%-50s %-34s %9s  %-9s %s\n", what.c_str(), figures.c_str(), ratioText, goalText, verdict);
    return met || withinNoise;
}

void PrintSkipped(const std::string& what, const std::string& reason)
{
    std::printf("%-50s skipped: %s\n", what.c_str(), reason.c_str());
}

std::string FormatTime(double nanoseconds)
{
    char text[32];
    // The thresholds pick the largest unit that gives at least 1, so 1500 ns prints as "1.5 us".
    if (nanoseconds >= 1e6)
        std::snprintf(text, sizeof text, "%.3g ms", nanoseconds / 1e6);
    else if (nanoseconds >= 1e3)
        std::snprintf(text, sizeof text, "%.3g us", nanoseconds / 1e3);
    else
        std::snprintf(text, sizeof text, "%.3g ns", nanoseconds);
    return text;
}

std::string FormatRate(double perSecond, const char* unit)
{
    char text[32];
    // The prefix goes before the caller's unit, so 2.5e9 with "B" prints as "2.5 GB/s".
    if (perSecond >= 1e9)
        std::snprintf(text, sizeof text, "%.3g G%s/s", perSecond / 1e9, unit);
    else if (perSecond >= 1e6)
        std::snprintf(text, sizeof text, "%.3g M%s/s", perSecond / 1e6, unit);
    else if (perSecond >= 1e3)
        std::snprintf(text, sizeof text, "%.3g k%s/s", perSecond / 1e3, unit);
    else
        std::snprintf(text, sizeof text, "%.3g %s/s", perSecond, unit);
    return text;
}
