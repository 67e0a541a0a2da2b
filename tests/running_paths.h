/* running_paths.h: the ways of doing one job that run in this build on this
 * processor, for tests that hold every way to the same results. */
#ifndef TESTS_RUNNING_PATHS_H
#define TESTS_RUNNING_PATHS_H

#include <vector>

/* The paths 0 to count - 1 of which runs says yes. */
template <typename Path>
std::vector<Path> RunningPaths(int count, bool (*runs)(Path))
{
    std::vector<Path> paths;
    for (int path = 0; path < count; ++path)
        if (runs(static_cast<Path>(path)))
            paths.push_back(static_cast<Path>(path));
    return paths;
}

#endif
