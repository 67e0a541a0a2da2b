/* mapped_files.h: which file a mapping of this process holds, by device and
 * inode, for the loader's check that the module the dynamic linker loaded is
 * the file it checked. */
#ifndef MAPPED_FILES_H
#define MAPPED_FILES_H

#include <stdint.h>
#include <sys/stat.h>

/* A file by its device and inode numbers; both zero for memory that no file
 * backs. */
struct FileIdentity {
    uint64_t device; /* a dev_t, as makedev makes it */
    uint64_t inode;
};

struct link_map;

/* The last object in the dynamic linker's list of the program's namespace,
 * taken before a load, for IsLoadedFromFile. */
const struct link_map* LastLoadedObject();

/* Whether module, the object that dlmopen(LM_ID_BASE) gave back after
 * LastLoadedObject gave lastBefore, holds the open file whose status (fstat)
 * is status, by the file mapped at the module's dynamic section. The kernel
 * is asked about that one mapping where it can be (Linux 6.11 and later).
 * Elsewhere, for an object that the load made, the dynamic linker answers:
 * it keeps each object's device and inode, and a load with RTLD_NOLOAD of
 * the descriptor's /proc/self/fd name gives back the object of the same
 * device and inode; that costs the same however many mappings the process
 * holds. For an object loaded before (which may carry that name from an
 * earlier check, for a file since closed), and when the linker names
 * another object, the maps' text tells. */
bool IsLoadedFromFile(const struct link_map* module, const struct link_map* lastBefore, int file,
                      const struct stat& status);

/* Whether the dynamic linker holds the open file as module: the object it
 * gives back for the descriptor's /proc/self/fd name, loading nothing, is
 * module. The name then stays on the object as one of its names. */
bool LinkerHoldsFileAs(const struct link_map* module, int file);

/* Whether the file mapped at address in this process is the open file, whose
 * status (fstat) is status: the two have the same device and inode. False
 * also when nothing is mapped there, or it cannot be told. */
bool IsFileMappedAt(uintptr_t address, int file, const struct stat& status);

/* Finds the identity of the file mapped at address in this process. maps is
 * /proc/self/maps, open for reading. The kernel is asked about that one
 * mapping where it can be (Linux 6.11 and later); elsewhere, and under an
 * emulator that makes up the text, the text is read from its start. False
 * when nothing is mapped at address or neither way answers. */
bool FindMappedFile(int maps, uintptr_t address, FileIdentity* file);

/* The same as FindMappedFile from the text of the maps alone, read from
 * where maps stands. */
bool FindMappedFileInText(int maps, uintptr_t address, FileIdentity* file);

#endif
