/* load_race_test.cpp: LoadLibraryA when the name it checked is given to
 * another file before the dynamic linker opens it. This program links its
 * own dlmopen, which the platform's loader calls in place of the C
 * library's: when a test arms it, it moves another file to the name and then
 * loads through the C library's. The loader must refuse what the linker then
 * loaded, and leave nothing of it loaded. */
#include "platform/platform.h"

#include "applet.h"
#include "tests/fake_host.h"
#include "tests/module_paths.h"
#include "tests/shown_by_far_main.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>
#include <stdio.h>

#include <filesystem>
#include <string>

namespace {

/* What the next dlmopen moves to the name it loads, before loading: this
 * file, when not empty. */
std::string movedInFirst;

/* Whether the dynamic linker holds an object named name. */
bool Loaded(const std::string& name)
{
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void* wanted) {
                   return *static_cast<const std::string*>(wanted) == info->dlpi_name ? 1 : 0;
               },
               const_cast<std::string*>(&name)) != 0;
}

TEST(LoadLibraryA, RefusesAFilePutAtTheNameAfterTheCheck)
{
    TempFolder temp;
    const std::string path = temp.Copy(probeModule, "m.so");
    movedInFirst = temp.Copy(ownNameModule, "other.so");
    EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr);
    EXPECT_TRUE(movedInFirst.empty()) << "the loader never reached the linker";
    EXPECT_FALSE(Loaded(path)) << "the other file stayed loaded";
    /* The file now at the name is loaded when it is the one checked. */
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ShownByFarMain(module), path);
    FreeLibrary(module);
}

/* The same file under another name moved to the name is the file checked. */
TEST(LoadLibraryA, LoadsTheFileCheckedMovedBackToTheName)
{
    TempFolder temp;
    const std::string path = temp.Copy(ownNameModule, "m.so");
    movedInFirst = (temp.path() / "again.so").string();
    std::filesystem::create_hard_link(path, movedInFirst);
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ShownByFarMain(module), path);
    FreeLibrary(module);
}

} // namespace

/* The platform's loader calls this in place of the C library's dlmopen. */
extern "C" void* dlmopen(Lmid_t space, const char* name, int mode)
{
    if (!movedInFirst.empty()) {
        rename(movedInFirst.c_str(), name);
        movedInFirst.clear();
    }
    using Load = void* (*)(Lmid_t, const char*, int);
    static const Load load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "dlmopen"));
    return load(space, name, mode);
}
