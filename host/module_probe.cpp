/* module_probe.cpp: ELF and PE headers, and their export tables, read from
 * the file with bounds checked at every step, so that a cut or hostile file
 * gives an answer and never a read outside it. */
#include "module_probe.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <string>

namespace {

/* ---- This build's own kind of module ----------------------------------------- */

#if defined(__x86_64__) || defined(_M_X64)
constexpr unsigned OwnElfMachine = 62;
constexpr unsigned OwnPeMachine = 0x8664;
#elif defined(__i386__) || defined(_M_IX86)
constexpr unsigned OwnElfMachine = 3;
constexpr unsigned OwnPeMachine = 0x14c;
#elif defined(__aarch64__) || defined(_M_ARM64)
constexpr unsigned OwnElfMachine = 183;
constexpr unsigned OwnPeMachine = 0xAA64;
#else
// On a processor not listed both codes are 0, so a library that reaches the machine comparison is
// reported as for another architecture.
constexpr unsigned OwnElfMachine = 0;
constexpr unsigned OwnPeMachine = 0;
#endif
// ELF's class byte is 1 for 32-bit and 2 for 64-bit files, as ProbeElf's messages read it; this
// build's class follows from its pointer size.
constexpr unsigned OwnElfClass = sizeof(void*) == 8 ? 2 : 1;
#ifdef _WIN32
constexpr bool OwnFormatIsPe = true;
#else
constexpr bool OwnFormatIsPe = false;
#endif

struct MachineName {
    unsigned code;
    const char* name;
};
constexpr MachineName ElfMachines[] = {{3, "i386"}, {62, "x86-64"}, {40, "ARM"}, {183, "AArch64"}};
constexpr MachineName PeMachines[] = {{0x14c, "i386"}, {0x8664, "x86-64"}, {0x1c4, "ARM"}, {0xAA64, "ARM64"}};

// A linear lookup used only for messages; an unlisted code such as 0x1234 becomes "machine
// 0x1234".
template <size_t N> std::string NameOf(const MachineName (&table)[N], unsigned code)
{
    for (const MachineName& machine : table) {
        if (machine.code == code)
            return machine.name;
    }
    char text[32];
    snprintf(text, sizeof text, "machine 0x%x", code);
    return text;
}

/* ---- Reading within the file ------------------------------------------------- */

struct File {
    // The stream is read only through ReadAt, and size, taken from the file's status before any
    // read, bounds every read.
    FILE* stream;
    uint64_t size;
};

/* Reads size bytes at offset into buffer; false when any of them lies past
 * the end of the file or the read fails. */
bool ReadAt(const File& file, uint64_t offset, void* buffer, size_t size)
{
    // Written so that nothing can overflow: in a 100-byte file, offset 96 with size 8 fails
    // because 8 > 100 - 96, where offset + size could wrap for a huge offset.
    if (offset > file.size || size > file.size - offset)
        return false;
#ifdef _WIN32
    if (_fseeki64(file.stream, static_cast<long long>(offset), SEEK_SET) != 0)
        return false;
#else
    if (fseeko(file.stream, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
#endif
    // A short read, as when the file shrank after its size was taken, also gives false.
    return fread(buffer, 1, size, file.stream) == size;
}

/* Little-endian numbers out of a header read whole. */
uint64_t Number(const unsigned char* bytes, size_t width)
{
    // Bytes are taken from the last to the first, so {0x34, 0x12} with width 2 gives 0x1234.
    uint64_t value = 0;
    for (size_t i = width; i > 0; --i)
        value = value << 8 | bytes[i - 1];
    return value;
}

/* Whether the NUL-terminated name at offset is FarMain. */
bool IsFarMainAt(const File& file, uint64_t offset)
{
    // sizeof "FarMain" is 8 and counts the NUL, so the name must also end there: "FarMainEx" fails
    // on the byte where the NUL should be, and a name too near the file's end to read 8 bytes
    // fails in ReadAt.
    char name[sizeof "FarMain"];
    return ReadAt(file, offset, name, sizeof name) && memcmp(name, "FarMain", sizeof name) == 0;
}

ModuleProbe Answer(ModuleKind kind, std::string reason)
{
    return {kind, std::move(reason)};
}

/* What a module's table of exports says of FarMain. */
enum class Export { Found, Absent, Damaged, Unknown };

/* ---- ELF -------------------------------------------------------------------- */

/* Whether the dynamic symbol table exports a defined, visible FarMain. */
Export ElfExportsFarMain(const File& file, const unsigned char* header, bool wide)
{
    // The section table's offset, entry size and count sit at different places in 32- and 64-bit
    // headers; wide picks the 64-bit layout.
    const uint64_t sectionsAt = wide ? Number(header + 0x28, 8) : Number(header + 0x20, 4);
    const size_t entrySize = Number(header + (wide ? 0x3A : 0x2E), 2);
    const size_t sections = Number(header + (wide ? 0x3C : 0x30), 2);
    // One section header is 40 or 64 bytes by class; smaller entries count as damaged, larger ones
    // are read only that far.
    const size_t headerSize = wide ? 64 : 40;
    /* Without section headers only the loader can look: it is left to it. */
    if (sections == 0)
        return Export::Unknown;
    if (entrySize < headerSize)
        return Export::Damaged;
    // Only dynamic symbol tables are searched, and the first qualifying FarMain in any of them
    // ends the search.
    for (size_t i = 0; i < sections; ++i) {
        unsigned char section[64];
        if (!ReadAt(file, sectionsAt + i * entrySize, section, headerSize))
            return Export::Damaged;
        if (Number(section + 4, 4) != 11) /* SHT_DYNSYM */
            continue;
        const uint64_t symbolsAt = Number(section + (wide ? 24 : 16), wide ? 8 : 4);
        const uint64_t symbolsSize = Number(section + (wide ? 32 : 20), wide ? 8 : 4);
        // link is the index of the section holding the symbols' names; it must be one of the
        // counted sections, and its header gives where that string table starts.
        const size_t link = Number(section + (wide ? 40 : 24), 4);
        unsigned char strings[64];
        if (link >= sections || !ReadAt(file, sectionsAt + link * entrySize, strings, headerSize))
            return Export::Damaged;
        const uint64_t namesAt = Number(strings + (wide ? 24 : 16), wide ? 8 : 4);
        const size_t symbolSize = wide ? 24 : 16;
        // A trailing part shorter than a whole symbol is not read: a 50-byte 64-bit table gives
        // entries at 0 and 24 only.
        for (uint64_t at = 0; at + symbolSize <= symbolsSize; at += symbolSize) {
            unsigned char symbol[24];
            if (!ReadAt(file, symbolsAt + at, symbol, symbolSize))
                return Export::Damaged;
            const uint64_t name = Number(symbol, 4);
            const unsigned info = symbol[wide ? 4 : 12];
            const unsigned other = symbol[wide ? 5 : 13];
            const uint64_t index = Number(symbol + (wide ? 6 : 14), 2);
            const unsigned binding = info >> 4;
            const unsigned visibility = other & 3;
            // A nonzero section index marks the symbol as defined; bindings 1 and 2 (global, weak)
            // and visibilities 0 and 3 (default, protected) count as exported.
            if (index != 0 && (binding == 1 || binding == 2) && (visibility == 0 || visibility == 3) &&
                IsFarMainAt(file, namesAt + name))
                return Export::Found;
        }
    }
    // Also reached when no section is a dynamic symbol table, so such a library counts as
    // exporting no FarMain.
    return Export::Absent;
}

ModuleProbe ProbeElf(const File& file)
{
    unsigned char header[64];
    // 52 bytes hold a 32-bit header; the class is read from them before the 64-byte form is read
    // for a wide file.
    if (!ReadAt(file, 0, header, 52))
        return Answer(ModuleKind::NotAModule, "a cut ELF file");
    const unsigned elfClass = header[4];
    const unsigned order = header[5];
    if ((elfClass != 1 && elfClass != 2) || (order != 1 && order != 2))
        return Answer(ModuleKind::NotAModule, "a damaged ELF header");
    const bool wide = elfClass == 2;
    if (wide && !ReadAt(file, 0, header, 64))
        return Answer(ModuleKind::NotAModule, "a cut ELF file");
    const unsigned type = static_cast<unsigned>(Number(header + 16, 2));
    const unsigned machine = static_cast<unsigned>(Number(header + 18, 2));
    // Only little-endian files are looked into further; a big-endian one is reported as for
    // another architecture.
    if (order != 1)
        return Answer(ModuleKind::OtherArchitecture, "a big-endian ELF file for " + NameOf(ElfMachines, machine));
    if (type != 3) /* ET_DYN */
        return Answer(ModuleKind::NotAModule, type == 2 ? "an ELF program, not a shared library"
                                                        : "an ELF file that is not a shared library");
    // A well-formed ELF library on a Windows build is named a Linux module before its machine is
    // compared.
    if (OwnFormatIsPe)
        return Answer(ModuleKind::OtherArchitecture, "a Linux module (ELF), not a Windows DLL");
    if (machine != OwnElfMachine || elfClass != OwnElfClass)
        return Answer(ModuleKind::OtherArchitecture, "a module for " + NameOf(ElfMachines, machine) +
                                                         (elfClass == 1 ? " (32-bit)" : " (64-bit)") +
                                                         ", not for " + NameOf(ElfMachines, OwnElfMachine));
    // Unknown, from a file without section headers, falls through to Module, so the loader
    // decides.
    const Export entry = ElfExportsFarMain(file, header, wide);
    if (entry == Export::Damaged)
        return Answer(ModuleKind::NotAModule, "a cut or damaged module: its tables lie outside the file");
    if (entry == Export::Absent)
        return Answer(ModuleKind::NoEntry, "the module exports no FarMain");
    return Answer(ModuleKind::Module, "");
}

/* ---- PE --------------------------------------------------------------------- */

struct Section {
    uint32_t address, virtualSize, rawSize, rawAt;
};

/* The file offset of a relative virtual address; false when no section
 * holds it in the file. */
bool OffsetOf(const File& file, uint64_t sectionsAt, size_t sections, uint32_t rva, uint64_t* offset)
{
    for (size_t i = 0; i < sections; ++i) {
        unsigned char raw[40];
        // Section headers are 40 bytes each; one that lies past the end of the file ends the
        // search with false.
        if (!ReadAt(file, sectionsAt + i * 40, raw, sizeof raw))
            return false;
        const Section section{static_cast<uint32_t>(Number(raw + 12, 4)), static_cast<uint32_t>(Number(raw + 8, 4)),
                              static_cast<uint32_t>(Number(raw + 16, 4)), static_cast<uint32_t>(Number(raw + 20, 4))};
        // Only raw data counts: a section at address 0x1000 with 0x200 raw bytes at file offset
        // 0x400 maps 0x1234 to 0x634, but with 0x100 raw bytes it finds no offset, whatever the
        // virtual size.
        if (rva >= section.address && rva - section.address < section.rawSize) {
            *offset = uint64_t{section.rawAt} + (rva - section.address);
            return true;
        }
    }
    return false;
}

Export PeExportsFarMain(const File& file, uint64_t peAt, const unsigned char* coff)
{
    // The optional header follows the 4-byte signature and the 20-byte COFF header, hence peAt +
    // 24, and the section table follows it by its declared size.
    const size_t sections = Number(coff + 2, 2);
    const size_t optionalSize = Number(coff + 16, 2);
    const uint64_t optionalAt = peAt + 24;
    const uint64_t sectionsAt = optionalAt + optionalSize;
    unsigned char optional[120];
    // At most 120 bytes are read, enough for the first data directory in either layout; under 96
    // bytes no directory fits at all.
    if (optionalSize < 96 || !ReadAt(file, optionalAt, optional, optionalSize < 120 ? optionalSize : 120))
        return Export::Damaged;
    const unsigned magic = static_cast<unsigned>(Number(optional, 2));
    // Magic 0x20b puts the directories at 112, 0x10b at 96; any other magic is damaged.
    const size_t directoriesAt = magic == 0x20b ? 112 : 96;
    if (magic != 0x10b && magic != 0x20b)
        return Export::Damaged;
    // The four bytes before the directories count them; a count of zero, or a header too short for
    // the first directory, means no export table.
    if (optionalSize < directoriesAt + 8 || Number(optional + directoriesAt - 4, 4) == 0)
        return Export::Absent;
    const uint32_t exportsRva = static_cast<uint32_t>(Number(optional + directoriesAt, 4));
    uint64_t exportsAt = 0;
    unsigned char exports[40];
    if (exportsRva == 0)
        return Export::Absent;
    if (!OffsetOf(file, sectionsAt, sections, exportsRva, &exportsAt) ||
        !ReadAt(file, exportsAt, exports, sizeof exports))
        return Export::Damaged;
    // Offset 24 holds the number of names and 32 the address of their table, whose 4-byte entries
    // each give one name's address.
    const uint64_t names = Number(exports + 24, 4);
    uint64_t namesAt = 0;
    if (names == 0)
        return Export::Absent;
    if (!OffsetOf(file, sectionsAt, sections, static_cast<uint32_t>(Number(exports + 32, 4)), &namesAt))
        return Export::Damaged;
    for (uint64_t i = 0; i < names; ++i) {
        unsigned char rva[4];
        uint64_t nameAt = 0;
        if (!ReadAt(file, namesAt + i * 4, rva, sizeof rva))
            return Export::Damaged;
        // A name that OffsetOf cannot place is skipped, not called damaged; only an unreadable
        // table entry is.
        if (OffsetOf(file, sectionsAt, sections, static_cast<uint32_t>(Number(rva, 4)), &nameAt) &&
            IsFarMainAt(file, nameAt))
            return Export::Found;
    }
    return Export::Absent;
}

ModuleProbe ProbePe(const File& file)
{
    unsigned char dos[64];
    unsigned char signature[4];
    unsigned char coff[20];
    if (!ReadAt(file, 0, dos, sizeof dos))
        return Answer(ModuleKind::NotAModule, "neither an ELF nor a PE file");
    // The 4-byte value at 0x3C of the MZ header says where the PE signature lies; a value past the
    // file makes ReadAt fail and gives the MZ reason.
    const uint64_t peAt = Number(dos + 0x3C, 4);
    if (!ReadAt(file, peAt, signature, sizeof signature) || memcmp(signature, "PE\0\0", 4) != 0)
        return Answer(ModuleKind::NotAModule, "an MZ file without a PE header, not a module");
    if (!ReadAt(file, peAt + 4, coff, sizeof coff))
        return Answer(ModuleKind::NotAModule, "a cut PE file");
    const unsigned machine = static_cast<unsigned>(Number(coff, 2));
    const unsigned characteristics = static_cast<unsigned>(Number(coff + 18, 2));
    // The DLL flag is checked before format and machine, so a Windows program is named a program
    // on either system.
    if ((characteristics & 0x2000) == 0) /* IMAGE_FILE_DLL */
        return Answer(ModuleKind::NotAModule, "a Windows program, not a DLL");
    if (!OwnFormatIsPe)
        return Answer(ModuleKind::OtherArchitecture, "a Windows DLL for " + NameOf(PeMachines, machine) +
                                                         ", not a Linux module");
    if (machine != OwnPeMachine)
        return Answer(ModuleKind::OtherArchitecture, "a DLL for " + NameOf(PeMachines, machine) + ", not for " +
                                                         NameOf(PeMachines, OwnPeMachine));
    const Export entry = PeExportsFarMain(file, peAt, coff);
    if (entry == Export::Damaged)
        return Answer(ModuleKind::NotAModule, "a cut or damaged DLL: its tables lie outside the file");
    if (entry == Export::Absent)
        return Answer(ModuleKind::NoEntry, "the DLL exports no FarMain");
    return Answer(ModuleKind::Module, "");
}

/* Opens path for reading with its status in *status; null with errno set on
 * failure. On POSIX systems the file is opened without waiting and only then
 * looked at, so that a named pipe or a device put at the name, even between
 * a look and the open, never holds the caller up. */
FILE* OpenToRead(const char* path, struct stat* status)
{
#ifdef _WIN32
    if (stat(path, status) != 0)
        return nullptr;
    return S_ISREG(status->st_mode) ? fopen(path, "rb") : nullptr;
#else
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    FILE* stream = fstat(fd, status) == 0 && S_ISREG(status->st_mode) ? fdopen(fd, "rb") : nullptr;
    if (stream == nullptr)
        close(fd);
    return stream;
#endif
}

} // namespace

ModuleProbe ProbeModule(const char* path)
{
    struct stat status;
    memset(&status, 0, sizeof status);
    // status is zeroed first, so an st_mode of 0 afterwards means no status was taken: the open
    // itself failed.
    FILE* stream = OpenToRead(path, &status);
    // Failures are told apart in turn: absent with no status is Missing, then a folder by status
    // or EISDIR, then any other non-regular file, else the system's text for errno.
    if (stream == nullptr) {
        if (status.st_mode == 0 && (errno == ENOENT || errno == ENOTDIR))
            return Answer(ModuleKind::Missing, "no such file");
        if (S_ISDIR(status.st_mode) || errno == EISDIR)
            return Answer(ModuleKind::NotAModule, "a folder");
        if (status.st_mode != 0 && !S_ISREG(status.st_mode))
            return Answer(ModuleKind::NotAModule, "not a regular file");
        return Answer(ModuleKind::NotAModule, strerror(errno));
    }
    const File file{stream, static_cast<uint64_t>(status.st_size)};
    unsigned char magic[4] = {};
    ModuleProbe probe{ModuleKind::NotAModule, ""};
    // magic starts zeroed; a 2- or 3-byte file fails the 4-byte read and is tried for "MZ": "MZx"
    // goes to ProbePe, which finds it too short for its 64-byte header.
    if (ReadAt(file, 0, magic, sizeof magic) && memcmp(magic, "\x7f" "ELF", 4) == 0)
        probe = ProbeElf(file);
    else if (ReadAt(file, 0, magic, 2) && memcmp(magic, "MZ", 2) == 0)
        probe = ProbePe(file);
    else
        probe = Answer(ModuleKind::NotAModule, "neither an ELF nor a PE file");
    // The probes never close the stream; it is closed here once, whatever they answered.
    fclose(stream);
    return probe;
}

std::string CommandModule(const std::string& command)
{
    // Only spaces are skipped; an empty command or one of spaces alone names no module.
    const size_t start = command.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    if (command[start] == '"') {
        // "\"my mod.so\" -x" gives my mod.so; without a closing quote the rest of the command is
        // taken.
        const size_t end = command.find('"', start + 1);
        return command.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    // With no space after the word, find gives npos, and npos - start still reaches past the end,
    // so "plug.so" is taken whole.
    return command.substr(start, command.find(' ', start) - start);
}
