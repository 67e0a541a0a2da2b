/* tmux_session.cpp: tmux run as a child process, its output read over a
 * pipe. */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

/* How long a wait may last before it counts as failed; far beyond what the
 * host needs even under the sanitizers on a loaded machine. */
constexpr std::chrono::seconds WaitBound{30};
constexpr std::chrono::milliseconds PollInterval{40};

// Atomic, so sessions made on several threads still take distinct numbers.
std::atomic<int> sessionsMade{0};

/* The environment for tmux: ours, without a surrounding tmux session. */
std::vector<char*> ChildEnvironment()
{
    std::vector<char*> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        // rfind with position 0 is a prefix test, so only entries beginning TMUX= or TMUX_PANE=
        // are dropped. The pointers are environ's own strings and are not copied.
        if (std::string(*v).rfind("TMUX=", 0) != 0 && std::string(*v).rfind("TMUX_PANE=", 0) != 0)
            variables.push_back(*v);
    }
    // posix_spawn takes the environment as a null-ended array.
    variables.push_back(nullptr);
    return variables;
}

} // namespace

TmuxSession::TmuxSession()
{
    // Each session gets its own socket, tmux-0, tmux-1 and so on, from the counter, so its server
    // is apart from every other session's and from any tmux the user runs.
    socket_ = folder_ + "/tmux-" + std::to_string(sessionsMade++);
    // remain-on-exit keeps a pane after its program ends, which WaitForExit needs to read the
    // ending; status off leaves all rows to the program; history-limit 0 keeps no scrollback.
    configFile_ = folder_ + "/tmux.conf";
    /* set-clipboard on: a program's clipboard sequence fills tmux's buffer,
     * where a test reads what was copied. */
    std::ofstream(configFile_) << "set -g remain-on-exit on\n"
                                  "set -g set-clipboard on\n"
                                  "set -g status off\n"
                                  "set -g history-limit 0\n";
}

TmuxSession::~TmuxSession()
{
    // Ends this session's private server and the programs in its panes.
    Run({"kill-server"});
}

// Runs the program at argv[0] as a path, with no PATH search, its input from /dev/null and its
// output piped back. The status is -1 if the pipe or the spawn fails or the child ends by a
// signal.
ProgramResult RunProgram(const std::vector<std::string>& command, char* const* environment, bool withErrors)
{
    // Copied, since argv needs non-const char pointers.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // O_CLOEXEC closes both original ends at exec; the child keeps only the dup2 copies.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return {-1, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (withErrors)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    // Without closing this end here, read would never see end of file, because the parent would
    // still hold a writer.
    close(pipeFds[1]);
    ProgramResult result{-1, ""};
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        // Everything is read before waitpid, so a child writing more than the pipe holds is not
        // blocked.
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<size_t>(n));
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
    }
    close(pipeFds[0]);
    return result;
}

ProgramResult TmuxSession::Run(const std::vector<std::string>& arguments)
{
    // -f is read only when the server starts, so later calls just reach it through the socket.
    std::vector<std::string> command = {TMUX_PROGRAM, "-S", socket_, "-f", configFile_};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> env = ChildEnvironment();
    return RunProgram(command, env.data(), false);
}

bool TmuxSession::Start(const std::string& folder, const std::vector<std::string>& command, int columns,
                        int rows, std::string* error)
{
    // LANG and LC_ALL are set to C.UTF-8 for the program whatever the caller's locale; "--" keeps
    // command words from being read as tmux options.
    std::vector<std::string> arguments = {"new-session", "-d", "-x", std::to_string(columns), "-y",
                                          std::to_string(rows), "-c", folder, "-e", "LANG=C.UTF-8",
                                          "-e", "LC_ALL=C.UTF-8", "--"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const ProgramResult result = Run(arguments);
    if (result.status != 0) {
        *error = std::string("tmux could not start the program (is tmux installed? it is looked for as ") +
                 TMUX_PROGRAM + ")";
        return false;
    }
    return true;
}

std::string TmuxSession::Screen()
{
    return Run({"capture-pane", "-p"}).output;
}

void TmuxSession::Type(const std::string& text)
{
    // -l sends the text as it stands, so a word such as Enter is typed rather than pressed.
    Run({"send-keys", "-l", text});
}

void TmuxSession::Press(const std::vector<std::string>& keys)
{
    std::vector<std::string> arguments = {"send-keys"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Run(arguments);
}

void TmuxSession::Resize(int columns, int rows)
{
    Run({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

bool TmuxSession::WaitFor(const std::function<bool(const std::string&)>& ready, std::string* screen)
{
    // The screen is captured before the deadline is checked, so ready always gets at least one
    // look.
    const auto deadline = std::chrono::steady_clock::now() + WaitBound;
    for (;;) {
        *screen = Screen();
        if (ready(*screen))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
}

bool TmuxSession::WaitForExit(int* status)
{
    std::string state;
    const bool ended = WaitFor(
        [this](const std::string&) {
            // pane_dead reads 1 once the program has ended, which remain-on-exit makes visible.
            return Run({"display-message", "-p", "#{pane_dead}"}).output.rfind("1", 0) == 0;
        },
        &state);
    if (!ended)
        return false;
    /* A program ended by a signal has no exit status; its status here is
     * 128 plus the signal's number, as a shell reports it. */
    const std::string how = Run({"display-message", "-p", "#{pane_dead_status}:#{pane_dead_signal}"}).output;
    const size_t colon = how.find(':');
    const std::string bySignal = colon == std::string::npos ? "" : how.substr(colon + 1);
    *status = atoi(bySignal.c_str()) > 0 ? 128 + atoi(bySignal.c_str()) : atoi(how.c_str());
    return true;
}

bool Shows(const std::string& screen, const std::string& text)
{
    // A plain byte search, so UTF-8 text matches only byte for byte.
    return screen.find(text) != std::string::npos;
}
