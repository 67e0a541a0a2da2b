/* callgrind_count.cpp: starting the callgrind run and reading its dumps. */
#include "callgrind_count.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace {

/* Reads one dump: the name it was dumped under and its instruction total,
 * the summary line: what ran since the counters were zeroed. The totals line
 * at the end sums the cost lines written, which in the first dump of a run
 * also carry cost from before the zeroing (a later dump of the same case
 * agrees with its summary); it counts only for a file without a summary.
 * False when the file is not a named dump (the final one at exit, say). */
bool ReadDump(const std::string& path, std::string* name, uint64_t* instructions)
{
    const std::string triggerPrefix = "desc: Trigger: Client Request: ";
    std::ifstream file(path);
    std::string line;
    bool named = false, counted = false;
    while (std::getline(file, line)) {
        if (line.compare(0, triggerPrefix.size(), triggerPrefix) == 0) {
            *name = line.substr(triggerPrefix.size());
            named = true;
        } else if (line.compare(0, 8, "summary:") == 0 || (!counted && line.compare(0, 7, "totals:") == 0)) {
            *instructions = std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
            counted = true;
        }
    }
    return named && counted;
}

/* Starts valgrind on executable with childOption, its output into logPath,
 * and waits for it. Returns the problem, or empty when it ran well. */
std::string RunUnderCallgrind(const std::string& executable, const char* childOption,
                              const std::string& outPrefix, const std::string& logPath)
{
    std::string outOption = "--callgrind-out-file=" + outPrefix;
    std::vector<char*> arguments{const_cast<char*>("valgrind"), const_cast<char*>("--tool=callgrind"),
                                 outOption.data(), const_cast<char*>(executable.c_str()),
                                 const_cast<char*>(childOption), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child;
    const int spawned = posix_spawnp(&child, "valgrind", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return "valgrind not found";
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the callgrind run failed; see " + logPath;
    return "";
}

} // namespace

InstructionCounts CountInstructionsUnderCallgrind(const char* childOption, std::string* problem)
{
    InstructionCounts counts;
    char executable[4096];
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    char folder[] = "/tmp/callgrind-count-XXXXXX";
    if (length <= 0 || mkdtemp(folder) == nullptr) {
        *problem = "no executable path or no temporary folder";
        return counts;
    }
    executable[length] = '\0';
    const std::string outPrefix = std::string(folder) + "/callgrind.out";
    const std::string logPath = std::string(folder) + "/valgrind.log";
    *problem = RunUnderCallgrind(executable, childOption, outPrefix, logPath);

    DIR* directory = opendir(folder);
    std::vector<std::string> files;
    while (dirent* entry = directory != nullptr ? readdir(directory) : nullptr) {
        if (entry->d_name[0] != '.')
            files.push_back(std::string(folder) + "/" + entry->d_name);
    }
    if (directory != nullptr)
        closedir(directory);
    for (const std::string& file : files) {
        std::string name;
        uint64_t instructions = 0;
        if (problem->empty() && ReadDump(file, &name, &instructions))
            counts[name] = instructions;
    }
    /* The log stays when the run failed, for the reader of the problem. */
    for (const std::string& file : files) {
        if (!problem->empty() && file == logPath)
            continue;
        unlink(file.c_str());
    }
    if (problem->empty())
        rmdir(folder);
    return counts;
}
