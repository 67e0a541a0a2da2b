/* module_probe.h: what a module file is, told from its headers and its table
 * of exports alone, without loading it or running any of its code.
 *
 * The launcher runs nothing it cannot load and says nothing about why; a
 * host or the runner uses this to tell the user which it was: no such file,
 * not a module, a module of another architecture, or one without FarMain.
 * Both file formats are read on every system, so a Windows DLL handed to the
 * Linux build is named as such, and the other way round. */
#ifndef HOST_MODULE_PROBE_H
#define HOST_MODULE_PROBE_H

#include <string>

enum class ModuleKind {
    Module,            /* a module of this build's kind that exports FarMain */
    Missing,           /* no such file */
    NotAModule,        /* not a shared library at all, or one that cannot be read */
    OtherArchitecture, /* a shared library for another system or processor */
    NoEntry,           /* a module of this build's kind without the export FarMain */
};

struct ModuleProbe {
    ModuleKind kind;
    std::string reason; /* a short phrase, e.g. "an ELF file for x86-64, not for i386"; empty for Module */
};

/* The module that a run command names: its first argument as the launcher
 * splits it, after leading spaces a quoted text up to the next double quote
 * (or the end), or a word up to the next space. Empty when there is none. */
std::string CommandModule(const std::string& command);

/* Reads the file at path (a name the system's file calls take as it is) and
 * says what it is. Never fails otherwise: a file that cannot be read is
 * NotAModule with the system's reason. */
ModuleProbe ProbeModule(const char* path);

#endif
