/* platform_test.cpp: the platform calls whose results the modules rely on:
 * full path names, character classes, the heap and module loading, with the
 * loader's reading of which file a mapping holds. */

#include "platform/mapped_files.h"
#include "platform/platform.h"

#include "applet.h"
#include "tests/fake_host.h"
#include "tests/module_paths.h"
#include "tests/no_mapping_query.h"
#include "tests/shown_by_far_main.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>


namespace {

/* "папка" and "тест.so" in code page 866. */
const std::string Folder866 = "\xAF\xA0\xAF\xAA\xA0";
const std::string Module866 = "\xE2\xA5\xE1\xE2.so";

TEST(GetFullPathNameA, MakesNamesFullAndFoldsDots)
{
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "a" / "b");
    CurrentFolder current(temp.path() / "a");
    const std::string here = (temp.path() / "a").string();
    const std::string parent = temp.path().string();
    struct Case {
        const char* name;
        std::string full;
    } cases[] = {
        {"m.so", here + "/m.so"},
        {"./m.so", here + "/m.so"},
        {"b/../m.so", here + "/m.so"},
        {"../m.so", parent + "/m.so"},
        {"b//./c.so", here + "/b/c.so"},
        {".", here},
        {"b/", here + "/b/"},
        {"/x/../y/./z.so", "/y/z.so"},
        {"/../../m.so", "/m.so"},
        {"/", "/"},
        {"/already/full.so", "/already/full.so"},
        {"/a/...b/..c/.d", "/a/...b/..c/.d"},
        {"/folder/", "/folder/"},
        {"/a//b/.", "/a/b"},
        {"/a/b/..", "/a"},
        {"no such/../folder/at all.so", here + "/folder/at all.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name [") + c.name + "]");
        char buffer[260];
        char* filePart = nullptr;
        const DWORD length = GetFullPathNameA(c.name, sizeof buffer, buffer, &filePart);
        EXPECT_EQ(length, c.full.size());
        EXPECT_EQ(std::string(buffer), c.full);
        const size_t last = c.full.rfind('/') + 1;
        EXPECT_EQ(filePart, last < c.full.size() ? buffer + last : nullptr);
    }
}

TEST(GetFullPathNameA, BuildsOnTheRootFolder)
{
    /* The current folder's name is taken as the system gives it; the root
     * is the one such name that ends in a separator. */
    CurrentFolder root("/");
    const std::pair<const char*, const char*> cases[] = {{"m.so", "/m.so"}, {".", "/"}, {"..", "/"}, {"a/", "/a/"}};
    for (const auto& [name, full] : cases) {
        char buffer[260];
        EXPECT_EQ(GetFullPathNameA(name, sizeof buffer, buffer, nullptr), strlen(full)) << name;
        EXPECT_STREQ(buffer, full) << name;
    }
}

TEST(GetFullPathNameA, AsksForMoreRoomWithoutWritingWhenTheBufferIsSmall)
{
    const std::string name = "/" + std::string(300, 'x');
    char buffer[260];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetFullPathNameA(name.c_str(), sizeof buffer, buffer, nullptr), 302u);
    EXPECT_EQ(buffer[0], '#');
    /* The exact fit: length + 1 bytes. */
    EXPECT_EQ(GetFullPathNameA("/abc", 5, buffer, nullptr), 4u);
    EXPECT_EQ(GetFullPathNameA("/abc", 4, buffer, nullptr), 5u);
}

TEST(GetFullPathNameA, FailsForAnEmptyNameAndAPathPastTheSystemLimit)
{
    char buffer[260];
    EXPECT_EQ(GetFullPathNameA("", sizeof buffer, buffer, nullptr), 0u);
    const std::string tooLong = "/" + std::string(5000, 'x');
    EXPECT_EQ(GetFullPathNameA(tooLong.c_str(), sizeof buffer, buffer, nullptr), 0u);
    /* A long name that folds short is fine. */
    std::string folding = "/a";
    while (folding.size() < 10000)
        folding += "/bbbbbbbb/..";
    EXPECT_EQ(GetFullPathNameA(folding.c_str(), sizeof buffer, buffer, nullptr), 2u);
}

TEST(CharClasses, FollowAsciiBelow128AndCodePage866Above)
{
    int letters = 0, upper = 0, lower = 0;
    for (int c = 1; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool alpha = IsCharAlphaA(ch), isUpper = IsCharUpperA(ch), isLower = IsCharLowerA(ch);
        EXPECT_EQ(alpha, isUpper || isLower) << c;
        EXPECT_FALSE(isUpper && isLower) << c;
        letters += alpha;
        upper += isUpper;
        lower += isLower;
    }
    /* 26 + 26 Latin; 32 + 32 Russian; Ё ё Є є Ї ї Ў ў. */
    EXPECT_EQ(upper, 26 + 32 + 4);
    EXPECT_EQ(lower, 26 + 32 + 4);
    EXPECT_EQ(letters, 124);
    const struct {
        unsigned char c;
        bool upper, lower;
    } samples[] = {{'A', 1, 0}, {'z', 0, 1}, {'0', 0, 0}, {'[', 0, 0}, {'`', 0, 0}, {0x80, 1, 0} /* А */,
                   {0x9F, 1, 0} /* Я */, {0xA0, 0, 1} /* а */, {0xAF, 0, 1} /* п */, {0xB0, 0, 0} /* ░ */,
                   {0xDF, 0, 0} /* ▀ */, {0xE0, 0, 1} /* р */, {0xEF, 0, 1} /* я */, {0xF0, 1, 0} /* Ё */,
                   {0xF1, 0, 1} /* ё */, {0xF8, 0, 0} /* ° */, {0xFF, 0, 0}};
    for (const auto& s : samples) {
        const char ch = static_cast<char>(s.c);
        EXPECT_EQ(static_cast<bool>(IsCharUpperA(ch)), s.upper) << int(s.c);
        EXPECT_EQ(static_cast<bool>(IsCharLowerA(ch)), s.lower) << int(s.c);
    }
}

TEST(HeapAlloc, GivesNullWhenItCannotAllocateAndZeroFillsOnRequest)
{
    EXPECT_EQ(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, SIZE_MAX), nullptr);
    unsigned char* block = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 4096));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(block[i], 0);
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, block));
}

TEST(GetFullPathNameA, GivesTheCurrentFolderInCodePage866)
{
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "папка");
    std::filesystem::create_directories(temp.path() / "café");
    char buffer[260];
    {
        CurrentFolder current(temp.path() / "папка");
        const std::string expected = temp.path().string() + "/" + Folder866 + "/" + Module866;
        EXPECT_EQ(GetFullPathNameA(Module866.c_str(), sizeof buffer, buffer, nullptr), expected.size());
        EXPECT_EQ(std::string(buffer), expected);
    }
    /* A folder whose name code page 866 cannot hold makes no full path of a
     * relative name; a full name needs no folder. */
    CurrentFolder current(temp.path() / "café");
    EXPECT_EQ(GetFullPathNameA("m.so", sizeof buffer, buffer, nullptr), 0u);
    EXPECT_EQ(GetFullPathNameA("/a/m.so", sizeof buffer, buffer, nullptr), 7u);
}

TEST(LoadLibraryA, RefusesWhatIsNoWholeModuleWithoutWaitingOnIt)
{
    TempFolder temp;
    const std::string fifo = (temp.path() / "pipe.so").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (temp.path() / "socket.so").string();
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string names[] = {
        (temp.path() / "missing.so").string(),
        temp.path().string(),
        fifo,
        socketPath,
        "/dev/null",
        "/dev/zero",
        temp.Write("empty.so", ""),
        temp.Write("text.so", "hello\n"),
        temp.Write("elf.so", std::string("\x7f" "ELF\2\1\1", 7) + std::string(100, 'x')),
        temp.Write("header.so", ReadBytes(testModule, sizeof(ElfW(Ehdr)))),
        temp.Write("cut.so", ReadBytes(testModule, 1000)),
        temp.Write("short.so", ReadBytes(testModule, std::filesystem::file_size(testModule) / 2)),
    };
    for (const std::string& name : names)
        EXPECT_EQ(LoadLibraryA(name.c_str()), nullptr) << name;
    close(listening);
    /* The whole module, for contrast. */
    HMODULE module = LoadLibraryA(temp.Copy(testModule, "whole.so").c_str());
    EXPECT_NE(module, nullptr);
    if (module != nullptr)
        FreeLibrary(module);
}

/* The module at path with its program headers moved to the end of the file
 * and padded to 24 entries: more than are read with the ELF header, and
 * further in. With stretch, the last loadable segment runs past the file's
 * end, which the dynamic linker itself would map without a word. */
std::string WithProgramHeadersAtTheEnd(const std::string& path, bool stretch)
{
    std::string bytes = ReadBytes(path);
    ElfW(Ehdr) header;
    memcpy(&header, bytes.data(), sizeof header);
    std::vector<ElfW(Phdr)> table(24, ElfW(Phdr){});
    memcpy(table.data(), bytes.data() + header.e_phoff, header.e_phnum * sizeof(ElfW(Phdr)));
    bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
    const size_t size = bytes.size() + table.size() * sizeof(ElfW(Phdr));
    if (stretch) {
        for (size_t i = header.e_phnum; i-- > 0;) {
            if (table[i].p_type == PT_LOAD) {
                table[i].p_filesz = table[i].p_memsz = size - table[i].p_offset + 8192;
                break;
            }
        }
    }
    header.e_phoff = bytes.size();
    header.e_phnum = static_cast<uint16_t>(table.size());
    memcpy(bytes.data(), &header, sizeof header);
    bytes.append(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(ElfW(Phdr)));
    return bytes;
}

TEST(LoadLibraryA, ReadsProgramHeadersFarIntoTheFile)
{
    TempFolder temp;
    HMODULE module = LoadLibraryA(temp.Write("far.so", WithProgramHeadersAtTheEnd(testModule, false)).c_str());
    EXPECT_NE(module, nullptr);
    if (module != nullptr)
        FreeLibrary(module);
    EXPECT_EQ(LoadLibraryA(temp.Write("stretched.so", WithProgramHeadersAtTheEnd(testModule, true)).c_str()), nullptr);
}

TEST(LoadLibraryA, OpensACodePage866NameByItsUtf8Name)
{
    TempFolder temp;
    const std::string folder = temp.path().string() + "/" + Folder866 + "/";
    const std::string path = temp.Copy(ownNameModule, "папка/тест.so");
    HMODULE module = LoadLibraryA((folder + Module866).c_str());
    ASSERT_NE(module, nullptr);
    /* Loaded, and named by the linker, by its UTF-8 path. */
    EXPECT_EQ(ShownByFarMain(module), path);
    FreeLibrary(module);
    /* The UTF-8 bytes taken as code page 866 name other files. */
    EXPECT_EQ(LoadLibraryA((temp.path() / "папка" / "тест.so").c_str()), nullptr);
}

/* The linker's list of objects, and dladdr for the module's own FarMain,
 * name the module's file. */
TEST(LoadLibraryA, LoadsByThePathSoThatTheLinkerNamesTheFile)
{
    HMODULE module = LoadLibraryA(ownNameModule);
    ASSERT_NE(module, nullptr);
    EXPECT_STREQ(static_cast<const link_map*>(module)->l_name, ownNameModule);
    EXPECT_EQ(ShownByFarMain(module), ownNameModule);
    FreeLibrary(module);
}

/* A name without a separator is the file of that name in the current folder,
 * never a library that the linker would find by that name in its folders. */
TEST(LoadLibraryA, LoadsABareNameFromTheCurrentFolder)
{
    TempFolder temp;
    temp.Copy(ownNameModule, "libm.so.6");
    CurrentFolder current(temp.path());
    HMODULE module = LoadLibraryA("libm.so.6");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ShownByFarMain(module), "./libm.so.6");
    FreeLibrary(module);
    EXPECT_EQ(LoadLibraryA("libc.so.6"), nullptr);
}

/* The linker gives back an object that it holds by the same name without
 * opening anything: here one that is never unloaded, from a file that
 * another has since replaced at its path. The file checked is the new one,
 * so nothing is returned; the same file under its path is returned again. */
TEST(LoadLibraryA, GivesNothingWhenTheLinkerHoldsAnotherFileByThatName)
{
    TempFolder temp;
    const std::string path = temp.Copy(neverUnloadedModule, "kept.so");
    HMODULE kept = LoadLibraryA(path.c_str());
    ASSERT_NE(kept, nullptr);
    FreeLibrary(kept);
    HMODULE again = LoadLibraryA(path.c_str());
    EXPECT_EQ(again, kept);
    if (again != nullptr)
        FreeLibrary(again);

    std::filesystem::rename(temp.Copy(ownNameModule, "new.so"), path);
    EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr);
    /* The new file under another name is loaded, and its own. */
    HMODULE other = LoadLibraryA(temp.Copy(path, "other.so").c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, kept);
    FreeLibrary(other);
}

/* Loads path as the loader does, with the descriptor of path checked open;
 * returns the object and whether it holds checked's file. */
struct CheckedLoad {
    void* module;
    bool same;
};

CheckedLoad LoadChecked(const std::string& path, const std::string& checked)
{
    const int file = open(checked.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    EXPECT_EQ(fstat(file, &status), 0);
    const link_map* lastBefore = LastLoadedObject();
    void* module = dlmopen(LM_ID_BASE, path.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(module, nullptr) << dlerror();
    const bool same = module != nullptr && IsLoadedFromFile(static_cast<link_map*>(module), lastBefore, file, status);
    close(file);
    return {module, same};
}

/* The linker names the object that holds a descriptor's file, and no
 * object for a file it has not loaded (asked first: the name asked stays on
 * the object that holds the file). */
TEST(LinkerHoldsFileAs, NamesTheObjectOfTheDescriptorsFile)
{
    TempFolder temp;
    const std::string probe = temp.Copy(probeModule, "probe.so");
    const std::string other = temp.Copy(testModule, "other.so");
    void* module = dlmopen(LM_ID_BASE, probe.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    for (const auto& [path, held] : {std::pair{other, false}, std::pair{probe, true}}) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(LinkerHoldsFileAs(static_cast<link_map*>(module), file), held) << path;
        close(file);
    }
    dlclose(module);
}

/* The loaded object is the file checked, asked of the linker for an object
 * the load made where the kernel has no mapping query, and of the mappings
 * otherwise and for one loaded before, which may carry a descriptor's name
 * from an earlier check: a name that the next check's descriptor then
 * reuses for another file must not vouch for it. */
TEST(IsLoadedFromFile, TellsTheFileCheckedFromAnotherWhetherTheLoadMadeTheObjectOrNot)
{
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "without the mapping query" : "with the query where the kernel has it");
    mappingQueryMissing = missing;
    TempFolder temp;
    const std::string probe = temp.Copy(probeModule, "probe.so");
    const std::string other = temp.Copy(testModule, "other.so");

    /* Made by the load, from the file checked: the linker knows it. */
    const CheckedLoad kept = LoadChecked(probe, probe);
    EXPECT_TRUE(kept.same);
    /* Loaded again while held: the same object, found by the mappings. */
    const CheckedLoad again = LoadChecked(probe, probe);
    EXPECT_EQ(again.module, kept.module);
    EXPECT_TRUE(again.same);
    /* Held under its name, checked against another file that takes the
     * descriptor number the earlier checks used. */
    const CheckedLoad wrong = LoadChecked(probe, other);
    EXPECT_EQ(wrong.module, kept.module);
    EXPECT_FALSE(wrong.same);
    /* A new object from the other file, checked against probe's file, and
     * then against its own with that number again. */
    const CheckedLoad otherAgainstProbe = LoadChecked(other, probe);
    EXPECT_FALSE(otherAgainstProbe.same);
    dlclose(otherAgainstProbe.module);
    const CheckedLoad otherItself = LoadChecked(other, other);
    EXPECT_TRUE(otherItself.same);
    dlclose(otherItself.module);
    for (void* module : {wrong.module, again.module, kept.module})
        dlclose(module);
  }
  mappingQueryMissing = false;
}

/* The maps' text is read where the kernel cannot be asked about one mapping
 * (before Linux 6.11, under QEMU): both ways give the same file for a
 * module, for a file mapped here, for memory no file backs, and the text for
 * a mapping whose line is longer than the chunk it is read in and for one
 * that lies past such a line. */
TEST(FindMappedFile, ReadsTheSameFileFromTheTextAsFromTheQuery)
{
    TempFolder temp;
    std::string folder = temp.path().string();
    while (folder.size() < 3900)
        folder += "/" + std::string(200, 'd');
    const std::string longName = temp.Write(folder.substr(temp.path().string().size() + 1) + "/long", "x");
    const std::string shortName = temp.Write("short", "y");
    ASSERT_GT(longName.size(), 4000u);
    /* Mapped one after the other, the second below the first as a rule: the
     * short one's line then comes after the long one's. */
    std::vector<std::pair<void*, std::string>> mapped;
    for (const std::string& name : {shortName, longName}) {
        const int file = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(file, 0);
        void* page = mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, file, 0);
        close(file);
        ASSERT_NE(page, MAP_FAILED);
        mapped.emplace_back(page, name);
    }
    HMODULE module = LoadLibraryA(probeModule);
    ASSERT_NE(module, nullptr);
    int onStack = 0;
    struct Case {
        const char* what;
        uintptr_t address;
        std::string file; /* its path; empty for memory no file backs */
    } cases[] = {
        {"module", reinterpret_cast<uintptr_t>(static_cast<const link_map*>(module)->l_ld), probeModule},
        {"short name", reinterpret_cast<uintptr_t>(mapped[0].first), shortName},
        {"long name", reinterpret_cast<uintptr_t>(mapped[1].first) + 100, longName},
        {"stack", reinterpret_cast<uintptr_t>(&onStack), ""},
    };
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(maps, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileIdentity queried{}, read{};
        ASSERT_TRUE(FindMappedFile(maps, c.address, &queried));
        ASSERT_EQ(lseek(maps, 0, SEEK_SET), 0);
        ASSERT_TRUE(FindMappedFileInText(maps, c.address, &read));
        EXPECT_EQ(read.device, queried.device);
        EXPECT_EQ(read.inode, queried.inode);
        struct stat status{};
        if (!c.file.empty()) {
            ASSERT_EQ(stat(c.file.c_str(), &status), 0);
        }
        EXPECT_EQ(read.device, static_cast<uint64_t>(status.st_dev));
        EXPECT_EQ(read.inode, static_cast<uint64_t>(status.st_ino));
    }
    /* Where nothing is mapped, neither way finds a file: the first page,
     * which the system never maps. */
    FileIdentity none;
    EXPECT_FALSE(FindMappedFile(maps, 0, &none));
    ASSERT_EQ(lseek(maps, 0, SEEK_SET), 0);
    EXPECT_FALSE(FindMappedFileInText(maps, 0, &none));
    close(maps);
    for (const auto& [page, name] : mapped)
        munmap(page, 1);
    FreeLibrary(module);
}

TEST(GetProcAddress, FindsTheModulesOwnExportsOnlyNotItsDependencies)
{
    HMODULE module = LoadLibraryA(borrowedEntryModule);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "BorrowedEntryOwnExport"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "FarMain"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchSymbol"), nullptr);
    HMODULE dependency = LoadLibraryA(probeModule);
    ASSERT_NE(dependency, nullptr);
    EXPECT_NE(GetProcAddress(dependency, "FarMain"), nullptr);
    FreeLibrary(dependency);
    FreeLibrary(module);
}

/* The module's own table is searched first, and the dynamic linker asked
 * where the table cannot tell: both give the entry that dlsym gives. */
TEST(GetProcAddress, GivesTheEntryOfEveryKindOfSymbolTable)
{
    for (const char* path : {probeModule, sysvHashModule, versionedModule}) {
        SCOPED_TRACE(path);
        HMODULE module = LoadLibraryA(path);
        ASSERT_NE(module, nullptr);
        FARPROC entry = GetProcAddress(module, "FarMain");
        EXPECT_NE(entry, nullptr);
        EXPECT_EQ(reinterpret_cast<void*>(entry), dlsym(module, "FarMain"));
        EXPECT_EQ(GetProcAddress(module, "FarMai"), nullptr);
        EXPECT_EQ(GetProcAddress(module, "FarMainX"), nullptr);
        EXPECT_EQ(GetProcAddress(module, ""), nullptr);
        FreeLibrary(module);
    }
}

TEST(GetProcAddress, FindsEachOfManyExportsAndNothingElse)
{
    HMODULE module = LoadLibraryA(manyExportsModule);
    ASSERT_NE(module, nullptr);
    int found = 0;
    for (int number = 1000; number <= 1999; ++number) {
        const std::string name = "Export" + std::to_string(number);
        const bool exported = name.find_first_of("89") == std::string::npos;
        FARPROC entry = GetProcAddress(module, name.c_str());
        ASSERT_EQ(entry != nullptr, exported) << name;
        if (entry != nullptr) {
            EXPECT_EQ(reinterpret_cast<int (*)(void)>(entry)(), number) << name;
            ++found;
        }
    }
    EXPECT_EQ(found, 512);
    EXPECT_EQ(GetProcAddress(module, "Export"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "Export10000"), nullptr);
    FreeLibrary(module);
}

} // namespace

/* Under AddressSanitizer a refused allocation must come back as null, as it
 * does without it, rather than end the program. */
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
