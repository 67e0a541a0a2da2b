/* module_paths.h: where the build put the modules that tests load, and the
 * file name a module has on this system. CMake passes each path and the
 * suffix as definitions; this header gives them names. */
#ifndef TESTS_MODULE_PATHS_H
#define TESTS_MODULE_PATHS_H

#include <string>

/* A path of the build as the system under test names it. The Windows tests
 * run under Wine, which shows the Linux root as drive Z:. */
inline std::string BuiltPath(std::string path)
{
#ifdef _WIN32
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
#else
    return path;
#endif
}

/* The file name of the module called name: "name.so", or "name.dll". */
inline std::string ModuleFile(const std::string& name) { return name + MODULE_SUFFIX; }

inline const std::string launcherPath = BuiltPath(LAUNCHER_MODULE);
inline const std::string testPath = BuiltPath(TEST_MODULE);
inline const std::string probePath = BuiltPath(PROBE_MODULE);
inline const std::string noEntryPath = BuiltPath(NO_ENTRY_MODULE);
inline const std::string tumblerPath = BuiltPath(TUMBLER_MODULE);
#ifndef _WIN32
inline const std::string borrowedEntryPath = BuiltPath(BORROWED_ENTRY_MODULE);
inline const std::string neverUnloadedPath = BuiltPath(NEVER_UNLOADED_MODULE);
inline const std::string sysvHashPath = BuiltPath(SYSV_HASH_MODULE);
inline const std::string versionedPath = BuiltPath(VERSIONED_MODULE);
inline const std::string manyExportsPath = BuiltPath(MANY_EXPORTS_MODULE);
inline const std::string ownNamePath = BuiltPath(OWN_NAME_MODULE);
#endif

inline const char* const launcherModule = launcherPath.c_str();
inline const char* const testModule = testPath.c_str();
inline const char* const probeModule = probePath.c_str();
inline const char* const noEntryModule = noEntryPath.c_str();
inline const char* const tumblerModule = tumblerPath.c_str();
#ifndef _WIN32
/* Fixtures of the Linux loader's own: a module whose only FarMain is its
 * dependency's; the probe marked never to be unloaded, linked with only the
 * older symbol hash table, and with a versioned FarMain; a module of 512
 * exports; a module that shows the file name the linker gives for it. */
inline const char* const borrowedEntryModule = borrowedEntryPath.c_str();
inline const char* const neverUnloadedModule = neverUnloadedPath.c_str();
inline const char* const sysvHashModule = sysvHashPath.c_str();
inline const char* const versionedModule = versionedPath.c_str();
inline const char* const manyExportsModule = manyExportsPath.c_str();
inline const char* const ownNameModule = ownNamePath.c_str();
#endif

#endif
