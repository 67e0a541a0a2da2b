/* heap_blocks.cpp: the heap blocks that one "run" command takes, for commands
 * of 1 to 100,000 arguments, quoted and not.
 *
 * The launcher's sources are linked here with a counting heap in place of the
 * platform's; each command runs the echo applet test.so through OpenPlugin, as
 * the host would, against a message service that returns at once. A command
 * should take exactly two blocks (the text buffer and the vector) however
 * many arguments it has, and leave none behind. The exit status is 1 only
 * when the applet did not run, that is, when nothing could be measured. */
#include "applet.h"
#include "host.h"
#include "launcher/launcher.h"
#include "tests/counting_heap.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

long messagesShown;

int ReturnAtOnce(HostWord, uint32_t, const char*, const char* const*, int, int)
{
    ++messagesShown;
    return 0;
}

/* The command for the echo applet with count arguments after its name, every
 * third one quoted with a space inside. */
std::string MakeCommand(int count)
{
    std::string command = TEST_APPLET_PATH;
    for (int i = 1; i < count; ++i)
        command += i % 3 == 0 ? " \"q " + std::to_string(i) + "\"" : " w" + std::to_string(i);
    return command;
}

} // namespace

int main()
{
    HostFunctionTable table{};
    table.StructSize = sizeof table;
    StartupInfo info{};
    info.StructSize = sizeof info;
    info.Message = ReturnAtOnce;
    info.FunctionTable = &table;
    SetStartupInfo(&info);

    std::printf("heap blocks per \"run\" command (goal: exactly 2, none left behind)\n");
    std::printf("%12s %12s %14s %12s  %s\n", "arguments", "bytes", "blocks taken", "left behind", "verdict");
    bool allRan = true;
    for (int count : {1, 4, 16, 100, 1000, 10000, 100000}) {
        const std::string command = MakeCommand(count);
        const long shown = messagesShown;
        ResetCountingHeap();
        OpenPlugin(0, command.c_str());
        const long blocks = static_cast<long>(countingHeap.requests.size());
        const long left = static_cast<long>(countingHeap.live.size());
        const bool ran = messagesShown == shown + 1;
        const bool met = ran && blocks == 2 && left == 0 && countingHeap.misuses.empty();
        allRan = allRan && ran;
        std::printf("%12d %12zu %14ld %12ld  %s\n", count, command.size(), blocks, left,
                    !ran ? "the applet did not run" : met ? "met" : "MISSED");
    }
    return allRan ? 0 : 1;
}
