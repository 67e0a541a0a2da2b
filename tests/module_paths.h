/* module_paths.h: where the build put the modules that tests load. CMake
 * passes each path as a definition; this header gives them names. */
#ifndef TESTS_MODULE_PATHS_H
#define TESTS_MODULE_PATHS_H

constexpr const char* launcherModule = LAUNCHER_MODULE;
constexpr const char* testModule = TEST_MODULE;
constexpr const char* probeModule = PROBE_MODULE;
constexpr const char* noEntryModule = NO_ENTRY_MODULE;
constexpr const char* borrowedEntryModule = BORROWED_ENTRY_MODULE;
constexpr const char* neverUnloadedModule = NEVER_UNLOADED_MODULE;
constexpr const char* tumblerModule = TUMBLER_MODULE;

#endif
