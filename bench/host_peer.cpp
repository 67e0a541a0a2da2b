/* host_peer.cpp: the console host against a two-panel console file manager
 * (`mc -u`, with a fresh HOME), side by side in one run, each in a
 * pseudo-terminal of 80 x 25 cells, on a folder of 5,000 files and one of
 * 100,000 files that this program makes in a temporary folder and removes
 * afterwards.
 *
 * For each program and folder, started five times in alternation:
 * - first screen: from the fork to the last byte drawn before the output
 *   stays quiet for QuietMilliseconds with the first file's name on it;
 * - peak resident size: VmHWM from /proc/PID/status after the Downs within
 *   the first page;
 * - writes and bytes per Down: DownKeys presses of Down within the first
 *   page, each answered before the next (the output quiet for
 *   KeyQuietMilliseconds). Writes are the program's own count of write
 *   system calls (syscw in /proc/PID/io) before and after the key, so the
 *   pseudo-terminal's joining or splitting of chunks does not count; bytes
 *   are what the terminal received;
 * - the walk across pages: Home, then WalkKeys presses of Down, counted the
 *   same way; past the first page the list scrolls (the host a line a key,
 *   the peer half a page every few keys);
 * - writes to open and close help over the main screen: F1, then the key
 *   that closes it (Esc in the host; F10 in the peer, whose Esc waits for a
 *   second key). Opening and closing change the cursor's visibility.
 * A figure is the median of its starts. The goals are ratios of the host's
 * figure to the peer's from the same run, and exactly one write per key.
 *
 *   host_peer [HOST [PEER]]   defaults: the host built with this program, and
 *                             mc on PATH */
#include "summary.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int QuietMilliseconds = 400;
constexpr int KeyQuietMilliseconds = 150;
constexpr int StartMilliseconds = 20000;
constexpr int Starts = 5;
constexpr int DownKeys = 12;
constexpr int WalkKeys = 60;
constexpr int FolderSizes[] = {5000, 100000};

/* What xterm sends for Down once a program has asked for the keypad's
 * application mode, as both programs do. */
const char DownKey[] = "\033OB";
const char F10Key[] = "\033[21~";
const char HomeKey[] = "\033OH";
const char F1Key[] = "\033OP";
const char EscKey[] = "\033";

/* The name of file i of a test folder; the sort puts file 0 first. */
std::string FileName(int i)
{
    char name[32];
    snprintf(name, sizeof name, "file%06d.txt", i);
    return name;
}

double Milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/* The value of the field name ("VmHWM:", "syscw:") in /proc/PID/file, or -1. */
long ProcField(pid_t pid, const char* file, const char* name)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/" + file;
    FILE* stream = fopen(path.c_str(), "r");
    if (stream == nullptr)
        return -1;
    char line[256];
    long value = -1;
    while (fgets(line, sizeof line, stream) != nullptr) {
        if (strncmp(line, name, strlen(name)) == 0)
            value = strtol(line + strlen(name), nullptr, 10);
    }
    fclose(stream);
    return value;
}

/* The writes and bytes of a run of keys. */
struct Keys {
    double writesPerKey = 0;
    bool oneWriteEach = true; /* every key answered by exactly one write */
    double bytesPerKey = 0;
};

/* One start's figures; firstScreen < 0 when it showed no screen. */
struct Start {
    double firstScreen = -1;  /* ms */
    long peakKiB = -1;
    Keys down;                /* within the first page */
    Keys walk;                /* across pages */
    long openWrites = -1;     /* F1 */
    long closeWrites = -1;
};

/* Reads what the program draws until the output has been quiet for quietMs
 * and, when mark is given, holds it. Returns the time of the last byte, or -1
 * when the program ended or did not draw in time. *bytes counts what came. */
double ReadUntilQuiet(int terminal, int quietMs, int limitMs, const std::string& mark, long* bytes)
{
    std::string seen;
    double last = -1;
    const double start = Milliseconds();
    char chunk[65536];
    for (;;) {
        const bool shown = last >= 0 && (mark.empty() || seen.find(mark) != std::string::npos);
        pollfd ready{terminal, POLLIN, 0};
        const int events = poll(&ready, 1, shown ? quietMs : 50);
        if (events == 0) {
            if (shown)
                return last;
            if (Milliseconds() - start > limitMs)
                return -1;
            continue;
        }
        const ssize_t got = read(terminal, chunk, sizeof chunk);
        if (got <= 0)
            return -1;
        last = Milliseconds();
        *bytes += got;
        if (!mark.empty() && seen.find(mark) == std::string::npos) {
            seen.append(chunk, static_cast<size_t>(got));
            /* Keep only enough to find the mark across two chunks. */
            if (seen.size() > 2 * mark.size() && seen.find(mark) == std::string::npos)
                seen.erase(0, seen.size() - mark.size());
        }
    }
}

/* Sends key count times to child's terminal, each answered before the next. */
Keys PressKeys(int terminal, pid_t child, const char* key, int count)
{
    Keys result;
    long writes = 0;
    long bytes = 0;
    for (int i = 0; i < count; ++i) {
        const long before = ProcField(child, "io", "syscw:");
        if (write(terminal, key, strlen(key)) < 0)
            break;
        ReadUntilQuiet(terminal, KeyQuietMilliseconds, 2000, "", &bytes);
        const long made = ProcField(child, "io", "syscw:") - before;
        writes += made;
        result.oneWriteEach = result.oneWriteEach && made == 1;
    }
    result.writesPerKey = static_cast<double>(writes) / count;
    result.bytesPerKey = static_cast<double>(bytes) / count;
    return result;
}

/* Starts argv in folder on a fresh pseudo-terminal and measures one start;
 * closeKey closes the program's help. */
Start Measure(const std::vector<std::string>& argv, const std::string& folder, const std::string& home,
              const char* closeKey)
{
    Start result;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1;
    const double began = Milliseconds();
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) {
        perror("host_peer: forkpty");
        return result;
    }
    if (child == 0) {
        setenv("TERM", "xterm", 1);
        setenv("HOME", home.c_str(), 1);
        /* The peer keeps its temporary files there too, so that they go with
         * the test folder. */
        setenv("TMPDIR", home.c_str(), 1);
        unsetenv("MC_SID");
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }

    long drawn = 0;
    const double shown = ReadUntilQuiet(terminal, QuietMilliseconds, StartMilliseconds, FileName(0), &drawn);
    if (shown >= 0) {
        result.firstScreen = shown - began;
        result.down = PressKeys(terminal, child, DownKey, DownKeys);
        result.peakKiB = ProcField(child, "status", "VmHWM:");
        PressKeys(terminal, child, HomeKey, 1);
        result.walk = PressKeys(terminal, child, DownKey, WalkKeys);
        result.openWrites = std::lround(PressKeys(terminal, child, F1Key, 1).writesPerKey);
        result.closeWrites = std::lround(PressKeys(terminal, child, closeKey, 1).writesPerKey);
    }

    /* F10 ends both; whatever is still running after a second is killed. */
    if (write(terminal, F10Key, strlen(F10Key)) > 0) {
        long ignored = 0;
        ReadUntilQuiet(terminal, 300, 1000, "", &ignored);
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(terminal);
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/* The medians of a program's starts on one folder; a run of keys answers
 * each key with one write only when it did so in every start. */
struct Medians {
    bool ran = false;
    double firstScreen = 0;
    double peakKiB = 0;
    Keys down;
    Keys walk;
    double openWrites = 0;
    double closeWrites = 0;
    bool openCloseOneEach = true;
};

Keys KeysMedians(const std::vector<Start>& starts, Keys Start::*run)
{
    Keys figures;
    std::vector<double> writes, bytes;
    for (const Start& start : starts) {
        writes.push_back((start.*run).writesPerKey);
        bytes.push_back((start.*run).bytesPerKey);
        figures.oneWriteEach = figures.oneWriteEach && (start.*run).oneWriteEach;
    }
    figures.writesPerKey = Median(writes);
    figures.bytesPerKey = Median(bytes);
    return figures;
}

Medians MediansOf(const std::vector<Start>& starts)
{
    Medians figures;
    std::vector<double> screen, peak, open, close;
    for (const Start& start : starts) {
        if (start.firstScreen < 0)
            return figures;
        screen.push_back(start.firstScreen);
        peak.push_back(static_cast<double>(start.peakKiB));
        open.push_back(static_cast<double>(start.openWrites));
        close.push_back(static_cast<double>(start.closeWrites));
        figures.openCloseOneEach = figures.openCloseOneEach && start.openWrites == 1 && start.closeWrites == 1;
    }
    figures.ran = !starts.empty();
    figures.firstScreen = Median(screen);
    figures.peakKiB = Median(peak);
    figures.down = KeysMedians(starts, &Start::down);
    figures.walk = KeysMedians(starts, &Start::walk);
    figures.openWrites = Median(open);
    figures.closeWrites = Median(close);
    return figures;
}

/* The full path of program name on PATH, or "" when it is not there. */
std::string OnPath(const char* name)
{
    const char* path = getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= folders.size()) {
        const size_t to = std::min(folders.find(':', from), folders.size());
        const std::string candidate = folders.substr(from, to - from) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = to + 1;
    }
    return "";
}

/* Makes folder with count empty files; false on failure. */
bool MakeFolder(const std::string& folder, int count)
{
    if (mkdir(folder.c_str(), 0755) != 0)
        return false;
    for (int i = 0; i < count; ++i) {
        const int fd = open((folder + "/" + FileName(i)).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0)
            return false;
        close(fd);
    }
    return true;
}

std::string Text(const char* format, double a, double b)
{
    char text[96];
    snprintf(text, sizeof text, format, a, b);
    return text;
}

/* Prints the rows of one folder; returns whether every goal there is met. */
bool PrintFolder(int count, const Medians& host, const Medians& peer, const std::string& peerMissing)
{
    const std::string at = " (" + std::to_string(count) + " files)";
    bool met = PrintRatio("host: keys answered by exactly one write" + at,
                          Text("%.2f writes per Down (median)", host.down.writesPerKey, 0),
                          host.down.oneWriteEach ? 1.0 : 0.0, Goal::AtLeast, 1.0);
    met &= PrintRatio("host: one write per key, walk" + at,
                      Text("%.2f writes per Down (median)", host.walk.writesPerKey, 0),
                      host.walk.oneWriteEach ? 1.0 : 0.0, Goal::AtLeast, 1.0);
    met &= PrintRatio("host: writes, open / close help" + at,
                      Text("F1 %.0f / Esc %.0f (median)", host.openWrites, host.closeWrites),
                      host.openCloseOneEach ? 1.0 : 0.0, Goal::AtLeast, 1.0);
    if (!peerMissing.empty()) {
        /* The host's own figures, for information: nothing to compare them with. */
        printf("%-50s %s\n", ("host: first screen" + at).c_str(), Text("%.1f ms", host.firstScreen, 0).c_str());
        printf("%-50s %s\n", ("host: peak resident size" + at).c_str(), Text("%.2f MiB", host.peakKiB / 1024, 0).c_str());
        printf("%-50s %s\n", ("host: bytes per Down" + at).c_str(), Text("%.0f B", host.down.bytesPerKey, 0).c_str());
        printf("%-50s %s\n", ("host: bytes per Down, walk" + at).c_str(),
               Text("%.0f B", host.walk.bytesPerKey, 0).c_str());
        for (const char* row : {"first screen", "peak resident size", "bytes per Down", "bytes per Down, walk"})
            PrintSkipped(std::string("host / peer: ") + row + at, peerMissing);
        return met;
    }
    met &= PrintRatio("host / peer: first screen" + at,
                      Text("%.1f ms / %.1f ms", host.firstScreen, peer.firstScreen),
                      host.firstScreen / peer.firstScreen, Goal::AtMost, 0.15);
    met &= PrintRatio("host / peer: peak resident size" + at,
                      Text("%.2f MiB / %.2f MiB", host.peakKiB / 1024, peer.peakKiB / 1024),
                      host.peakKiB / peer.peakKiB, Goal::AtMost, 0.25);
    met &= PrintRatio("host / peer: bytes per Down" + at,
                      Text("%.0f B / %.0f B", host.down.bytesPerKey, peer.down.bytesPerKey),
                      host.down.bytesPerKey / peer.down.bytesPerKey, Goal::AtMost, 0.75);
    met &= PrintRatio("host / peer: bytes per Down, walk" + at,
                      Text("%.0f B / %.0f B", host.walk.bytesPerKey, peer.walk.bytesPerKey),
                      host.walk.bytesPerKey / peer.walk.bytesPerKey, Goal::AtMost, 0.75);
    printf("%-50s %s\n", ("peer: writes per Down" + at).c_str(), Text("%.2f", peer.down.writesPerKey, 0).c_str());
    printf("%-50s %s\n", ("peer: writes per Down, walk" + at).c_str(),
           Text("%.2f", peer.walk.writesPerKey, 0).c_str());
    printf("%-50s %s\n", ("peer: writes, open / close help" + at).c_str(),
           Text("F1 %.0f / F10 %.0f", peer.openWrites, peer.closeWrites).c_str());
    return met;
}

/* path made absolute, since each program starts in the test folder; as
 * given when it does not exist. */
std::string Absolute(const std::string& path)
{
    char resolved[PATH_MAX];
    return !path.empty() && realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string host = Absolute(argc > 1 ? argv[1] : HOST_PATH);
    const std::string peer = Absolute(argc > 2 ? argv[2] : OnPath("mc"));
    std::string peerMissing;
    if (peer.empty())
        peerMissing = "the peer file manager mc is not installed (Debian package mc; make bench installs it)";
    else if (access(peer.c_str(), X_OK) != 0)
        peerMissing = peer + " is not an executable program";

    char scratch[] = "/tmp/host_peer.XXXXXX";
    if (mkdtemp(scratch) == nullptr) {
        perror("host_peer: mkdtemp");
        return 1;
    }
    const std::string root = scratch;
    bool ok = true;
    bool met = true;
    bool skipped = !peerMissing.empty();
    PrintSummaryHeading("host against the peer file manager (mc -u), 80 x 25 pseudo-terminal");
    for (int count : FolderSizes) {
        const std::string folder = root + "/" + std::to_string(count);
        if (!MakeFolder(folder, count)) {
            perror("host_peer: making the test folder");
            ok = false;
            break;
        }
        std::vector<Start> hostStarts, peerStarts;
        for (int i = 0; i < Starts; ++i) {
            /* Each start gets a fresh HOME, so the peer finds no settings or
             * history of an earlier start. */
            const std::string home = root + "/home" + std::to_string(count) + "-" + std::to_string(i);
            mkdir(home.c_str(), 0755);
            hostStarts.push_back(Measure({host}, folder, home, EscKey));
            if (peerMissing.empty())
                peerStarts.push_back(Measure({peer, "-u"}, folder, home, F10Key));
        }
        const Medians hostFigures = MediansOf(hostStarts);
        const Medians peerFigures = MediansOf(peerStarts);
        if (!hostFigures.ran) {
            printf("the host did not show a screen on %d files; is %s a working host?\n", count, host.c_str());
            ok = false;
            break;
        }
        std::string missing = peerMissing;
        if (missing.empty() && !peerFigures.ran)
            missing = "the peer did not show its first screen in time";
        skipped = skipped || !missing.empty();
        met &= PrintFolder(count, hostFigures, peerFigures, missing);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    if (ok)
        printf("%s%s\n", met ? "every goal measured met" : "some goals MISSED",
               skipped ? "; the comparisons with the peer were skipped" : "");
    return ok ? 0 : 1;
}
