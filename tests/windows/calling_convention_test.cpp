/* calling_convention_test.cpp: on 32-bit Windows every call between modules
 * is __stdcall, so each function that another module calls takes its own
 * arguments off the stack. Both sides of a call inside the project take their
 * types from one header, so a change on one side fails to compile; a module
 * built apart with another convention would not. Here each such function of
 * the built modules is called through PoppedBytes: the launcher's four entry
 * points, the applets' FarMain, and the host's conversions. */
#include "host.h"

#include "host/conversions.h"
#include "tests/fake_host.h"
#include "tests/loaded_launcher.h"
#include "tests/module_paths.h"
#include "tests/windows/popped_bytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

intptr_t Word(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

/* The bytes that function pops when called with these argument words. */
int32_t Popped(const void* function, const std::vector<intptr_t>& arguments)
{
    return PoppedBytes(function, arguments.data(), static_cast<int32_t>(arguments.size()));
}

/* A function's address as data, for PoppedBytes. */
template <typename Function> const void* Address(Function function)
{
    return reinterpret_cast<const void*>(reinterpret_cast<void (*)(void)>(function));
}

TEST(CallingConvention, TheLaunchersEntryPointsPopTheirArguments)
{
    FakeHost host;
    LoadedLauncher launcher;
    ASSERT_TRUE(launcher.Loaded());
    PluginInfo info{};
    const std::string command = "missing.dll a";
    EXPECT_EQ(Popped(Address(launcher.SetStartupInfo), {Word(&host.info)}), 4);
    EXPECT_EQ(Popped(Address(launcher.GetPluginInfo), {Word(&info)}), 4);
    EXPECT_EQ(Popped(Address(launcher.OpenPlugin), {0, Word(command.c_str())}), 8);
    EXPECT_EQ(Popped(Address(launcher.OpenFilePlugin), {Word(testModule), 0, 0}), 12);
    EXPECT_EQ(host.messages.size(), 1u) << "the test applet runs from the panel";
}

TEST(CallingConvention, EveryAppletsFarMainPopsItsArguments)
{
    for (const char* module : {testModule, probeModule, tumblerModule}) {
        SCOPED_TRACE(module);
        FakeHost host;
        HMODULE loaded = LoadLibraryA(module);
        ASSERT_NE(loaded, nullptr);
        const void* farMain = Address(GetProcAddress(loaded, "FarMain"));
        ASSERT_NE(farMain, nullptr);
        const char* const vector[1] = {module};
        EXPECT_EQ(Popped(farMain, {Word(&host.info), 1, Word(vector), 0}), 16);
        EXPECT_EQ(host.messages.size() + host.dialogs.size(), 1u) << "FarMain ran once";
        FreeLibrary(loaded);
    }
}

TEST(CallingConvention, TheHostsConversionsPopTheirArguments)
{
    char text[40];
    EXPECT_EQ(Popped(Address(HostTextToInteger), {Word("12")}), 4);
    EXPECT_EQ(Popped(Address(HostIntegerToText), {12, Word(text), 10}), 12);
    EXPECT_STREQ(text, "12");
}

} // namespace
