/* module_probe_test.cpp: what a module file is, from the modules the build
 * made and from small headers made here for what the build cannot make. */
#include "host/module_probe.h"

#include "tests/module_paths.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/* An ELF header of the given class, type and machine, little-endian, with
 * no section headers. */
std::string ElfHeader(int elfClass, int type, int machine)
{
    // Sixty-four bytes is the size of an ELF64 header and also covers the shorter ELF32 one. Byte
    // 4 is the class, byte 5 the data encoding (1, little-endian) and byte 6 the version.
    std::string header(64, '\0');
    header.replace(0, 4, "\x7f" "ELF");
    header[4] = static_cast<char>(elfClass);
    header[5] = 1;
    header[6] = 1;
    // The type sits at offset 16 and the machine at offset 18, both 16-bit little-endian, so the
    // machine is written low byte first.
    header[16] = static_cast<char>(type);
    header[18] = static_cast<char>(machine & 0xFF);
    header[19] = static_cast<char>(machine >> 8);
    return header;
}

/* An MZ header leading to a PE header of the given machine and
 * characteristics, with no optional header. */
std::string PeHeader(int machine, int characteristics)
{
    // The PE signature is placed at 0x80. Its 4 bytes plus the 20-byte COFF file header make the
    // 24 bytes after it, and the optional header's size stays zero.
    std::string header(0x80 + 24, '\0');
    header.replace(0, 2, "MZ");
    // The offset at 0x3C points to the PE signature; 0x80 needs only its low byte.
    header[0x3C] = static_cast<char>(0x80);
    header.replace(0x80, 4, std::string("PE\0\0", 4));
    header[0x84] = static_cast<char>(machine & 0xFF);
    header[0x85] = static_cast<char>(machine >> 8);
    // Characteristics lies 18 bytes into the COFF header, which starts right after the signature
    // at 0x84.
    header[0x84 + 18] = static_cast<char>(characteristics & 0xFF);
    header[0x84 + 19] = static_cast<char>(characteristics >> 8);
    return header;
}

// One row of the table: the label printed when a check fails, the file's bytes, and the kind
// ProbeModule must report.
struct Case {
    const char* what;
    std::string bytes;
    ModuleKind kind;
};

TEST(ModuleProbe, TellsAFileByItsHeaders)
{
    // Cases that depend on the host's pointer size pick the class and machine at compile time. The
    // ELF program has type 2 rather than 3, so it is NotAModule even with the host's class. The
    // 0x2000 characteristic is the only difference between the ARM64 DLL and the Windows program.
    const Case cases[] = {
        {"an empty file", "", ModuleKind::NotAModule},
        {"a text file", "hello, world\n", ModuleKind::NotAModule},
        {"an ELF header cut short", ElfHeader(2, 3, 62).substr(0, 20), ModuleKind::NotAModule},
        {"an ELF of no class", ElfHeader(7, 3, 62), ModuleKind::NotAModule},
        {"an ELF program", ElfHeader(sizeof(void*) == 8 ? 2 : 1, 2, 62), ModuleKind::NotAModule},
        {"an AArch64 module", ElfHeader(2, 3, 183), ModuleKind::OtherArchitecture},
        {"a 32-bit ARM module", ElfHeader(1, 3, 40), ModuleKind::OtherArchitecture},
        {"a module of the other x86 size",
         sizeof(void*) == 8 ? ElfHeader(1, 3, 3) : ElfHeader(2, 3, 62), ModuleKind::OtherArchitecture},
        {"an MZ file without PE", std::string("MZ") + std::string(100, '\0'), ModuleKind::NotAModule},
        {"a Windows program", PeHeader(0x8664, 0x0002), ModuleKind::NotAModule},
        {"an ARM64 DLL", PeHeader(0xAA64, 0x2002), ModuleKind::OtherArchitecture},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // Every case is written under the one name "file" in the same folder and probed by that
        // path.
        const ModuleProbe probe = ProbeModule(folder.Write("file", c.bytes).c_str());
        EXPECT_EQ(probe.kind, c.kind) << c.what << ": " << probe.reason;
        // A reason is required for every kind, NotAModule included.
        EXPECT_FALSE(probe.reason.empty()) << c.what;
    }
}

TEST(ModuleProbe, TellsTheBuiltModulesApart)
{
    TempFolder folder;
    struct Built {
        const char* what;
        std::string path;
        ModuleKind kind;
    };
    // The cut copy keeps test's headers but loses the rest, so it must read as NotAModule rather
    // than Missing. A path that continues under a file counts as Missing, like a name that does
    // not exist. The last four cases build only on non-Windows hosts.
    const Built built[] = {
        {"test", testModule, ModuleKind::Module},
        {"tumbler", tumblerModule, ModuleKind::Module},
        {"a module without FarMain", noEntryModule, ModuleKind::NoEntry},
        {"the launcher, which has no FarMain", launcherModule, ModuleKind::NoEntry},
        {"the first 1,000 bytes of test", folder.Write("cut", ReadBytes(testModule, 1000)), ModuleKind::NotAModule},
        {"no such file", (folder.path() / "missing").string(), ModuleKind::Missing},
        {"a name under a file", std::string(testModule) + "/x", ModuleKind::Missing},
        {"a folder", folder.path().string(), ModuleKind::NotAModule},
#ifndef _WIN32
        {"a module whose only FarMain is its dependency's", borrowedEntryModule, ModuleKind::NoEntry},
        {"a module with the older hash table", sysvHashModule, ModuleKind::Module},
        {"a module with a versioned FarMain", versionedModule, ModuleKind::Module},
        {"512 exports, none of them FarMain", manyExportsModule, ModuleKind::NoEntry},
#endif
    };
    for (const Built& b : built) {
        const ModuleProbe probe = ProbeModule(b.path.c_str());
        EXPECT_EQ(probe.kind, b.kind) << b.what << ": " << probe.reason;
    }
}

} // namespace
