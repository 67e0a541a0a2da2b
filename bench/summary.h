/* summary.h: runs one program's benchmarks and ends with the ratios they exist
 * for.
 *
 * These machines are shared and noisy, so an absolute time says little; what a
 * program reports is each comparison as a ratio of two figures measured side by
 * side in the same run. By default every benchmark is repeated 20 times for at
 * least 0.1 s each, the repetitions of all benchmarks are interleaved in
 * random order, and a figure is the median of its repetitions. */
#ifndef BENCH_SUMMARY_H
#define BENCH_SUMMARY_H

#include <map>
#include <string>

/* One benchmark's result: the median of its repetitions, and how much the
 * repetitions spread. */
struct Figure {
    double nanoseconds = 0;                  /* wall time per iteration */
    std::map<std::string, double> counters;  /* its counters, rates included, per second */
    double timeSpread = 0;                   /* the wall time's coefficient of variation */
    std::map<std::string, double> counterSpreads; /* each counter's coefficient of variation */
    int repetitions = 1;
    bool skipped = false;                    /* it could not run: message says why */
    std::string message;
};

/* Figures by benchmark name: the function name and its arguments, as in
 * "Split/32768", without the time type or the aggregate. */
using Figures = std::map<std::string, Figure>;

/* Runs the registered benchmarks with argv's options after the defaults
 * (repetitions, random interleaving, aggregates only), printing the usual
 * console report, and fills figures. Returns non-zero when an option was not
 * understood. */
int RunBenchmarks(int argc, char** argv, Figures* figures);

/* The figure named name, or null when it did not run at all. */
const Figure* FindFigure(const Figures& figures, const std::string& name);

/* "Split/32768": a benchmark's name with its one argument. */
std::string NameOf(const char* function, long long argument);

/* The counter name of figure (a rate, per second), or 0 when the figure is
 * missing, was skipped or has no such counter. */
double CounterOf(const Figure* figure, const char* name);

/* The relation a ratio must keep to meet its goal. */
enum class Goal { None, AtMost, AtLeast };

/* Prints the heading of the summary table. */
void PrintSummaryHeading(const char* title);

/* Prints one row: what is compared with what, the two figures as text, their
 * ratio, and the goal and whether it is met. Returns whether it is met (true
 * when there is no goal). */
bool PrintRatio(const std::string& what, const std::string& figures, double ratio, Goal goal,
                double bound);

/* The margin of a median, relative to it, at 95 % confidence: from the
 * repetitions' coefficient of variation and their number (the median's
 * standard error is about 1.25 times the mean's). 0 for one repetition. */
double MedianMargin(double spread, int repetitions);

/* MedianMargin of figure's counter name; 0 when it is missing. */
double RateMargin(const Figure* figure, const char* name);

/* The relative margin of a ratio of two medians whose margins are a and b. */
double RatioMargin(double a, double b);

/* Prints one row as PrintRatio does, the ratio with its relative margin:
 * a goal missed by less than the margin is "met within noise", not MISSED,
 * since a shared machine's swings alone could put it there. Returns whether
 * the goal is met, within noise included. */
bool PrintRatioWithin(const std::string& what, const std::string& figures, double ratio, double margin,
                      Goal goal, double bound);

/* Prints a row for a comparison that could not be made, with the reason. */
void PrintSkipped(const std::string& what, const std::string& reason);

/* A figure as short text: "12.3 us", "1.25 GB/s", "3.1 M/s". */
std::string FormatTime(double nanoseconds);
std::string FormatRate(double perSecond, const char* unit);

#endif
