/* mapped_files.h: which file a mapping of this process holds, by device and
 * inode, for the loader's check that the module the dynamic linker loaded is
 * the file it checked. */
#ifndef MAPPED_FILES_H
#define MAPPED_FILES_H

#include <stdint.h>

/* A file by its device and inode numbers; both zero for memory that no file
 * backs. */
struct FileIdentity {
    uint64_t device; /* a dev_t, as makedev makes it */
    uint64_t inode;
};

/* Finds the identity of the file mapped at address in this process. maps is
 * /proc/self/maps, open for reading. The kernel is asked about that one
 * mapping where it can be (Linux 6.11 and later); elsewhere, and under an
 * emulator that makes up the text, the text is read from its start. False
 * when nothing is mapped at address or neither way answers. */
bool FindMappedFile(int maps, uintptr_t address, FileIdentity* file);

/* The identity that the mappings give the open file, which may differ from
 * what fstat gives (a btrfs subvolume's device; an overlay's, on kernels
 * before 6.10): the file is mapped for a moment and the mapping looked up. */
bool FindOpenFileMapped(int maps, int file, FileIdentity* identity);

/* The same as FindMappedFile from the text of the maps alone, read from
 * where maps stands. */
bool FindMappedFileInText(int maps, uintptr_t address, FileIdentity* file);

#endif
