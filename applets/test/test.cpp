/* test.cpp: the demonstration applet. It shows one message: a fixed greeting
 * when it received nothing beyond its own path, otherwise the arguments it
 * received, its own path first, one per line. It imports nothing; the host's
 * message service is its only effect. */
#include "applet.h"
#include "host.h"

namespace {

/* Three lines split at the line feeds: "test", "HELLo world!" and the single
 * byte 0x01. */
constexpr char Greeting[] = "test\nHELLo world!\n\x01";
static_assert(sizeof Greeting == 20, "the greeting is 19 bytes and its NUL");

/* The most lines a listing shows: the path and the first 15 arguments. */
constexpr int32_t MaxListedLines = 16;

} // namespace

int HOSTCALL FarMain(const StartupInfo* info, intptr_t count, const char* const* vector, intptr_t)
{
    const int32_t arguments = static_cast<int32_t>(count);
    if (arguments > 1) {
        const int32_t lines = arguments <= MaxListedLines ? arguments : MaxListedLines;
        info->Message(info->ModuleNumber, MessageOkButton, nullptr, vector, lines, 0);
    } else {
        /* The one text stands where the array of line pointers would. */
        const char* const* oneText = reinterpret_cast<const char* const*>(Greeting);
        info->Message(info->ModuleNumber, MessageOkButton | MessageOneText, nullptr, oneText, 3, 0);
    }
    return 0;
}

#ifdef _WIN32
/* The DLL's entry point: built without the C runtime, the module has no other.
 * Loading and unloading need nothing, so it reports success for every call. */
extern "C" int __stdcall TestDllEntry(void*, unsigned long, void*) { return 1; }
#endif
