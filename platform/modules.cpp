/* modules.cpp: loading shared libraries, over the dynamic linker, and
 * finding their exports.
 *
 * The dynamic linker trusts what it is given: it waits for good for a writer
 * on a named pipe, and it maps a truncated or corrupt module as its headers
 * say and dies of SIGBUS on the first page past the file's end. So a module
 * is opened here first, without blocking, and handed to the linker only when
 * it is a regular file whose ELF header, program headers and loadable
 * segments lie within it, the segments in address order without overlapping
 * (the linker gives up the whole process on others). A module's
 * dependencies are the linker's alone to open. The linker then loads it by the same path, so that
 * its list of objects, dladdr, debuggers and backtraces name the module's
 * file; and the file it mapped must be the file checked, by device and inode
 * (mapped_files.cpp), while the checked one is still open. Otherwise (the
 * name given to another file in between, or an object the linker still
 * holds under that name from a file since replaced) the module is unloaded
 * and nothing is returned, so none of its exports runs; a file put at the
 * name in between has been loaded by then, its initialisers run, as the
 * linker loads whatever a name holds. Names are code page 866 text,
 * converted to the file system's UTF-8 here. An export is looked up in the
 * module's own symbol table first (own_exports.cpp). */
#include "code_page.h"
#include "mapped_files.h"
#include "own_exports.h"
#include "platform.h"

#include <dlfcn.h>
#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned char NativeByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

/* The first read of a file takes this many bytes: the ELF header, and the
 * program headers of any ordinary module behind it. */
constexpr size_t FirstRead = 1024;

/* Program headers beyond the first read are read this many at a time. */
constexpr unsigned HeaderBatch = 16;

/* Reads exactly size bytes at offset into buffer; false on an error or when
 * the file ends first. */
bool ReadAt(int file, void* buffer, size_t size, uint64_t offset)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(file, static_cast<char*>(buffer) + done, size - done,
                                static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/* Whether length bytes from offset lie within a file of size bytes. */
bool WithinFile(uint64_t offset, uint64_t length, uint64_t size)
{
    return offset <= size && length <= size - offset;
}

/* The field offset bytes into the record at record, which may lie unaligned. */
template <typename Field>
Field FieldAt(const unsigned char* record, size_t offset)
{
    Field field;
    memcpy(&field, record + offset, sizeof field);
    return field;
}

/* Whether the loadable segments among the count program headers at headers
 * lie within a file of size bytes, in ascending address order without
 * overlapping: the dynamic linker maps them as one span from the first to
 * the last, and gives up the whole process (an assertion, _exit(127)) on
 * segments that overlap or come out of order. *loadedEnd is the end address
 * of the segments before these, 0 before the first. The headers are read
 * where they lie in the bytes read from the file, field by field. */
template <typename ProgramHeader>
bool LoadableWithinFile(const unsigned char* headers, unsigned count, uint64_t size, uint64_t* loadedEnd)
{
    using Offset = decltype(ProgramHeader::p_offset);
    using Size = decltype(ProgramHeader::p_filesz);
    using Address = decltype(ProgramHeader::p_vaddr);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* header = headers + size_t{i} * sizeof(ProgramHeader);
        if (FieldAt<uint32_t>(header, offsetof(ProgramHeader, p_type)) != PT_LOAD)
            continue;
        if (!WithinFile(FieldAt<Offset>(header, offsetof(ProgramHeader, p_offset)),
                        FieldAt<Size>(header, offsetof(ProgramHeader, p_filesz)), size))
            return false;
        const uint64_t address = FieldAt<Address>(header, offsetof(ProgramHeader, p_vaddr));
        const uint64_t length = FieldAt<Size>(header, offsetof(ProgramHeader, p_memsz));
        if (address < *loadedEnd || length > UINT64_MAX - address)
            return false;
        *loadedEnd = address + length;
    }
    return true;
}

/* Whether the program headers that the ELF header at the start of first
 * names, and every loadable segment, lie within a file of size bytes. first
 * holds the file's first bytes, firstSize of them. Header and ProgramHeader
 * are the records of one ELF class. */
template <typename Header, typename ProgramHeader>
bool SegmentsWithinFile(int file, const unsigned char* first, size_t firstSize, uint64_t size)
{
    Header header;
    if (firstSize < sizeof header)
        return false;
    memcpy(&header, first, sizeof header);
    const unsigned count = header.e_phnum;
    const uint64_t tableSize = uint64_t{count} * sizeof(ProgramHeader);
    if (header.e_phentsize != sizeof(ProgramHeader) || count == 0 || count == PN_XNUM ||
        !WithinFile(header.e_phoff, tableSize, size))
        return false;
    uint64_t loadedEnd = 0;
    if (WithinFile(header.e_phoff, tableSize, firstSize))
        return LoadableWithinFile<ProgramHeader>(first + header.e_phoff, count, size, &loadedEnd);
    unsigned char batch[HeaderBatch * sizeof(ProgramHeader)];
    for (unsigned done = 0; done < count; done += HeaderBatch) {
        const unsigned n = count - done < HeaderBatch ? count - done : HeaderBatch;
        if (!ReadAt(file, batch, n * sizeof(ProgramHeader), header.e_phoff + uint64_t{done} * sizeof(ProgramHeader)) ||
            !LoadableWithinFile<ProgramHeader>(batch, n, size, &loadedEnd))
            return false;
    }
    return true;
}

/* Whether the open file, whose status is status, is a regular file holding a
 * whole ELF object of either class, in this machine's byte order. */
bool IsWholeModule(int file, const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return false;
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    unsigned char first[FirstRead];
    const size_t firstSize = size < FirstRead ? static_cast<size_t>(size) : FirstRead;
    if (firstSize < EI_NIDENT || !ReadAt(file, first, firstSize, 0))
        return false;
    if (memcmp(first, ELFMAG, SELFMAG) != 0 || first[EI_DATA] != NativeByteOrder || first[EI_VERSION] != EV_CURRENT)
        return false;
    switch (first[EI_CLASS]) {
    case ELFCLASS32:
        return SegmentsWithinFile<Elf32_Ehdr, Elf32_Phdr>(file, first, firstSize, size);
    case ELFCLASS64:
        return SegmentsWithinFile<Elf64_Ehdr, Elf64_Phdr>(file, first, firstSize, size);
    default:
        return false;
    }
}

} // namespace

HMODULE LoadLibraryA(const char* name)
{
    if (name == nullptr)
        return nullptr;
    /* An ASCII name is its own UTF-8 name. Room for "./" in front. */
    char converted[PATH_MAX + 2];
    const char* path = name;
    if (AsciiLength(name) < 0) {
        if (!Cp866ToUtf8(name, converted + 2, PATH_MAX))
            return nullptr;
        path = converted + 2;
    }
    /* O_NONBLOCK: opening a named pipe or a device waits for nothing. */
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return nullptr;
    struct stat status;
    HMODULE module = nullptr;
    if (fstat(file, &status) == 0 && IsWholeModule(file, status)) {
        /* The linker searches its folders for a name without a separator:
         * "./" keeps it to the file opened. A name that opened is one
         * component of at most NAME_MAX bytes. */
        if (path[0] != '/' && strchr(path, '/') == nullptr) {
            const size_t length = strlen(path);
            memmove(converted + 2, path, length + 1);
            converted[0] = '.';
            converted[1] = '/';
            path = converted;
        }
        /* RTLD_NOW: a module whose symbols cannot all be bound fails here
         * rather than in the middle of its run. RTLD_LOCAL: its symbols stay
         * its own. Into the program's own namespace, where the host loads
         * the launcher, as a process has one on Windows: named, it spares
         * the linker dlopen's search for the object that called it. */
        const link_map* lastBefore = LastLoadedObject();
        module = dlmopen(LM_ID_BASE, path, RTLD_NOW | RTLD_LOCAL);
        if (module != nullptr && !IsLoadedFromFile(static_cast<const link_map*>(module), lastBefore, file, status)) {
            dlclose(module);
            module = nullptr;
        }
    }
    close(file);
    return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    /* Only the module's own export counts, as with GetProcAddress on Windows.
     * The C library's handle of a module is its link_map, the one that
     * dlinfo(RTLD_DI_LINKMAP) gives. */
    void* symbol = nullptr;
    switch (FindOwnExport(static_cast<const link_map*>(module), name, &symbol)) {
    case OwnExportFound:
        return reinterpret_cast<FARPROC>(symbol);
    case OwnExportMissing:
        return nullptr;
    case OwnExportUnsure:
        break;
    }
    /* dlsym goes on into the module's dependencies: its answer counts only
     * when the object that holds the address is the module itself, which
     * _dl_find_object names without taking the linker's lock. */
    symbol = dlsym(module, name);
    dl_find_object owner;
    if (symbol == nullptr || _dl_find_object(symbol, &owner) != 0 ||
        owner.dlfo_link_map != static_cast<link_map*>(module))
        return nullptr;
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) { return dlclose(module) == 0; }
