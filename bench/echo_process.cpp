/* echo_process.cpp: the argument echo as a program of its own, which is what a
 * user would run instead of an applet: the benchmarks start it as a process to
 * compare with a run through the launcher.
 *
 * It does the echo applet's work against a message service that returns at
 * once: with no argument the three-line greeting, otherwise its own path and
 * its first 15 arguments as the lines of one message. It is linked statically,
 * so that starting it costs no dynamic linking. */
#include "host.h"

namespace {

constexpr char Greeting[] = "test\nHELLo world!\n\x01";

/* The most lines a listing shows: the path and the first 15 arguments. */
constexpr int MaxListedLines = 16;

/* The message service, returning at once. Out of line, and its arguments are
 * handed to an empty asm, so that the call is really made with them. */
__attribute__((noinline)) int ReturnAtOnce(HostWord moduleNumber, uint32_t flags, const char* helpTopic,
                                           const char* const* lines, int lineCount, int buttonCount)
{
    asm volatile("" : : "r"(moduleNumber), "r"(flags), "r"(helpTopic), "r"(lines), "r"(lineCount),
                 "r"(buttonCount)
                 : "memory");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const int lines = argc <= MaxListedLines ? argc : MaxListedLines;
        ReturnAtOnce(0, MessageOkButton, nullptr, argv, lines, 0);
    } else {
        const char* const* oneText = reinterpret_cast<const char* const*>(Greeting);
        ReturnAtOnce(0, MessageOkButton | MessageOneText, nullptr, oneText, 3, 0);
    }
    return 0;
}
