/* callgrind_count.h: instruction counts of a program's own code paths, taken
 * by running the program again under valgrind's callgrind tool.
 *
 * The child run (the program started with childOption) zeroes callgrind's
 * counters before each path and dumps them under the path's name after it,
 * with CALLGRIND_ZERO_STATS and CALLGRIND_DUMP_STATS_AT("name"). This side
 * starts that run and reads the instruction total of every named dump. */
#ifndef BENCH_CALLGRIND_COUNT_H
#define BENCH_CALLGRIND_COUNT_H

#include <cstdint>
#include <map>
#include <string>

/* Instructions executed, by the name of the dump. */
using InstructionCounts = std::map<std::string, uint64_t>;

/* Runs this program's executable as "valgrind --tool=callgrind EXE
 * childOption" and returns the counts of its named dumps. On failure (no
 * valgrind, the run failed) returns nothing and says why in *problem. */
InstructionCounts CountInstructionsUnderCallgrind(const char* childOption, std::string* problem);

#endif
