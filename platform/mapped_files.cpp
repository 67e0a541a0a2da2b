/* mapped_files.cpp: which file a mapping of this process holds, and whether
 * a loaded object holds a given file.
 *
 * The kernel names the file behind each mapping in /proc/self/maps, a line
 * "START-END PERMS OFFSET MAJOR:MINOR INODE PATH" per mapping. The text costs
 * the kernel a formatted line for every mapping of the process, so the one
 * mapping that holds an address is asked for first with an ioctl on the same
 * file (PROCMAP_QUERY, Linux 6.11 and later). Older kernels answer it with
 * ENOTTY, and so does QEMU's user-mode emulator, which makes the text up for
 * the program it runs. There, for an object that a load has just made, the
 * dynamic linker answers instead: it notes the device and inode of every
 * object it loads, and a load with RTLD_NOLOAD by another name of the same
 * file gives back the object that holds it. That costs an open of the
 * checked descriptor's /proc/self/fd name, a read of the ELF header and an
 * fstat, and nothing that grows with the process's mappings. The name stays
 * on the object as one of its names, so for an object loaded before (which a
 * later descriptor of another file could match by that name alone), and
 * whenever the linker names another object, the text is read, a chunk at a
 * time, until the line of the address.
 *
 * A file system may number a mapping's file otherwise than fstat numbers it
 * (a btrfs subvolume's device; an overlay's, before Linux 6.10). Numbers
 * that agree across the two ways still name one file, since the devices that
 * only fstat gives are allocated apart from every file system's own; when
 * they differ, the open file is mapped for a moment and its mapping's
 * numbers are compared. */
#include "mapped_files.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

/* The request and the answer of PROCMAP_QUERY, as the kernel lays them out:
 * the mapping that holds queryAddress, and its file. */
struct MappingQuery {
    uint64_t size; /* of this record, for the kernel to know its version */
    uint64_t queryFlags;
    uint64_t queryAddress;
    uint64_t start;
    uint64_t end;
    uint64_t flags;
    uint64_t pageSize;
    uint64_t offset;
    uint64_t inode;
    uint32_t deviceMajor;
    uint32_t deviceMinor;
    uint32_t nameSize; /* 0: no name wanted */
    uint32_t buildIdSize; /* 0: no build ID wanted */
    uint64_t nameAddress;
    uint64_t buildIdAddress;
};
static_assert(sizeof(MappingQuery) == 104, "the kernel's record is 104 bytes on every target");

constexpr unsigned long QueryMapping = _IOWR('f', 17, MappingQuery);

/* The text is read this many bytes at a time. The head of a line, all that
 * is read of it, is some 100 bytes; a path can make a line longer. */
constexpr size_t TextChunk = 4096;

/* A cursor over the head of one line of the text. A field that is not
 * there spoils it. */
struct Cursor {
    const char* at;
    const char* end;
    bool good;
};

/* Reads a number in base 16 or 10. */
uint64_t ReadNumber(Cursor* cursor, unsigned base)
{
    const char* const first = cursor->at;
    uint64_t value = 0;
    for (; cursor->at < cursor->end; ++cursor->at) {
        const char c = *cursor->at;
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            break;
        value = value * base + digit;
    }
    if (cursor->at == first)
        cursor->good = false;
    return value;
}

/* Steps over the character c. */
void Pass(Cursor* cursor, char c)
{
    if (cursor->at < cursor->end && *cursor->at == c)
        ++cursor->at;
    else
        cursor->good = false;
}

/* Steps over a field and the space after it. */
void PassField(Cursor* cursor)
{
    const void* space = memchr(cursor->at, ' ', static_cast<size_t>(cursor->end - cursor->at));
    if (space != nullptr)
        cursor->at = static_cast<const char*>(space) + 1;
    else
        cursor->good = false;
}

enum LineMatch {
    LineBefore, /* the line's mapping ends at or before the address */
    LineHolds,  /* it holds the address; its file is read */
    LineBeyond, /* it starts past the address: the lines come in order, none further holds it */
    LineUnreadable,
};

/* Matches the line whose head is line..end against address, reading its
 * file's identity into file when it holds it. */
LineMatch MatchLine(const char* line, const char* end, uintptr_t address, FileIdentity* file)
{
    Cursor cursor{line, end, true};
    const uint64_t start = ReadNumber(&cursor, 16);
    Pass(&cursor, '-');
    const uint64_t stop = ReadNumber(&cursor, 16);
    if (!cursor.good)
        return LineUnreadable;
    if (address >= stop)
        return LineBefore;
    if (address < start)
        return LineBeyond;
    Pass(&cursor, ' ');
    PassField(&cursor); /* the permissions */
    PassField(&cursor); /* the offset */
    const uint64_t major = ReadNumber(&cursor, 16);
    Pass(&cursor, ':');
    const uint64_t minor = ReadNumber(&cursor, 16);
    Pass(&cursor, ' ');
    const uint64_t inode = ReadNumber(&cursor, 10);
    if (!cursor.good)
        return LineUnreadable;
    file->device = makedev(static_cast<unsigned>(major), static_cast<unsigned>(minor));
    file->inode = inode;
    return LineHolds;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) { return a.device == b.device && a.inode == b.inode; }

/* Whether the search ends at a line that matched so; found then says whether
 * it found the file. */
/* Writes number in decimal into text from at, NUL-terminated. */
void DecimalAfter(char* text, size_t at, unsigned number)
{
    char digits[12];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0)
        text[at++] = digits[--count];
    text[at] = '\0';
}

bool SearchEnds(LineMatch match, bool* found)
{
    *found = match == LineHolds;
    return match != LineBefore;
}

/* FindMappedFile, inlined into the loader's check, which runs on every
 * load. */
/* How the kernel answered the mapping query. */
enum QueryAnswer {
    QueryFound,   /* the mapping's file is read */
    QueryNothing, /* nothing is mapped at the address */
    QueryMissing, /* the kernel has no such query (before Linux 6.11; QEMU) */
};

/* Asks the kernel for the file of the mapping that holds address; inlined
 * into the loader's check, which runs on every load. */
inline __attribute__((always_inline)) QueryAnswer QueryMappedFile(int maps, uintptr_t address, FileIdentity* file)
{
    /* Every field set, one store each: the kernel reads the first three
     * and the sizes, a checker of system calls the whole record. */
    MappingQuery query;
    query.size = sizeof query;
    query.queryFlags = 0;
    query.queryAddress = address;
    query.start = query.end = query.flags = query.pageSize = query.offset = query.inode = 0;
    query.deviceMajor = query.deviceMinor = query.nameSize = query.buildIdSize = 0;
    query.nameAddress = query.buildIdAddress = 0;
    if (ioctl(maps, QueryMapping, &query) == 0) {
        file->device = makedev(query.deviceMajor, query.deviceMinor);
        file->inode = query.inode;
        return QueryFound;
    }
    return errno == ENOENT ? QueryNothing : QueryMissing;
}

/* The file of the mapping that holds address, from the text where the
 * kernel has no query. */
inline __attribute__((always_inline)) bool FindMapped(int maps, uintptr_t address, FileIdentity* file)
{
    switch (QueryMappedFile(maps, address, file)) {
    case QueryFound:
        return true;
    case QueryNothing:
        return false;
    case QueryMissing:
        break;
    }
    return lseek(maps, 0, SEEK_SET) == 0 && FindMappedFileInText(maps, address, file);
}

/* Whether mapped, the identity of a mapping's file, is the open file whose
 * status is status. Numbered otherwise, or another file: the open file's
 * own mapping, made for a moment, tells. */
bool SameAsOpenFile(int maps, const FileIdentity& mapped, int file, const struct stat& status)
{
    if (SameFile(mapped, FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)}))
        return true;
    void* page = mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, file, 0);
    if (page == MAP_FAILED)
        return false;
    FileIdentity opened;
    const bool same = FindMapped(maps, reinterpret_cast<uintptr_t>(page), &opened) && SameFile(mapped, opened);
    munmap(page, 1);
    return same;
}

/* Whether a load made module, whose objects follow lastBefore, the last
 * object before it. */
bool MadeByTheLoad(const link_map* module, const link_map* lastBefore)
{
    for (const link_map* object = lastBefore != nullptr ? lastBefore->l_next : nullptr; object != nullptr;
         object = object->l_next) {
        if (object == module)
            return true;
    }
    return false;
}

} // namespace

bool FindMappedFileInText(int maps, uintptr_t address, FileIdentity* file)
{
    char text[TextChunk];
    size_t held = 0;        /* bytes at the start of text not yet matched */
    bool inLongLine = false; /* what is read is the rest of a line whose head was matched */
    bool found = false;
    for (;;) {
        const ssize_t n = read(maps, text + held, sizeof text - held);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        held += static_cast<size_t>(n);
        const char* line = text;
        const char* const end = text + held;
        for (const char* newline; (newline = static_cast<const char*>(
                                       memchr(line, '\n', static_cast<size_t>(end - line)))) != nullptr;
             line = newline + 1) {
            if (inLongLine) {
                inLongLine = false;
                continue;
            }
            if (SearchEnds(MatchLine(line, newline, address, file), &found))
                return found;
        }
        held = static_cast<size_t>(end - line);
        if (held < sizeof text) {
            memmove(text, line, held);
            continue;
        }
        /* A line longer than the buffer, whose path makes it so: its head
         * decides, the rest is passed over. */
        if (!inLongLine && SearchEnds(MatchLine(text, end, address, file), &found))
            return found;
        inLongLine = true;
        held = 0;
    }
}

bool IsFileMappedAt(uintptr_t address, int file, const struct stat& status)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return false;
    FileIdentity mapped;
    const bool same = FindMapped(maps, address, &mapped) && SameAsOpenFile(maps, mapped, file, status);
    close(maps);
    return same;
}

bool FindMappedFile(int maps, uintptr_t address, FileIdentity* file) { return FindMapped(maps, address, file); }

bool LinkerHoldsFileAs(const link_map* module, int file)
{
    char name[sizeof "/proc/self/fd/" + 12] = "/proc/self/fd/";
    DecimalAfter(name, sizeof "/proc/self/fd/" - 1, static_cast<unsigned>(file));
    void* holder = dlmopen(LM_ID_BASE, name, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (holder != nullptr)
        dlclose(holder);
    return holder == module;
}

const link_map* LastLoadedObject()
{
    const link_map* last = _r_debug.r_map;
    while (last != nullptr && last->l_next != nullptr)
        last = last->l_next;
    return last;
}

bool IsLoadedFromFile(const link_map* module, const link_map* lastBefore, int file, const struct stat& status)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(module->l_ld);
    FileIdentity mapped;
    bool same = false;
    switch (QueryMappedFile(maps, address, &mapped)) {
    case QueryFound:
        same = SameAsOpenFile(maps, mapped, file, status);
        break;
    case QueryNothing:
        break;
    case QueryMissing:
        /* The text only where the linker cannot vouch for the object. */
        same = (MadeByTheLoad(module, lastBefore) && LinkerHoldsFileAs(module, file)) ||
               (lseek(maps, 0, SEEK_SET) == 0 && FindMappedFileInText(maps, address, &mapped) &&
                SameAsOpenFile(maps, mapped, file, status));
        break;
    }
    close(maps);
    return same;
}
