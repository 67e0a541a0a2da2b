/* host_session.cpp: the host in a tmux window under a small shell script
 * that notes the run, and the screen readers. */
#include "host_session.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

const char DialogTitle[] = "Генератор паролей";
const char PasswordLabel[] = "Пароль";
const char LengthLabel[] = "Длина пароля (1-511)";

// Splits the captured screen at each newline with getline, so a final newline adds no empty row
// and an empty screen gives no rows at all.
std::vector<std::string> Lines(const std::string& screen)
{
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Only the first row holding the label counts. For example, "Пароль   aB3x9Q  [More]" gives
// "aB3x9Q". A label with nothing but spaces after it gives "".
std::string FieldAfter(const std::string& screen, const std::string& label)
{
    for (const std::string& line : Lines(screen)) {
        const size_t at = line.find(label);
        if (at == std::string::npos)
            continue;
        size_t start = line.find_first_not_of(' ', at + label.size());
        if (start == std::string::npos)
            return "";
        // When no space follows the word, the length is npos minus start, and substr then takes
        // the rest of the row.
        return line.substr(start, line.find(' ', start) - start);
    }
    return "";
}

std::string PasswordOn(const std::string& screen)
{
    return FieldAfter(screen, PasswordLabel);
}

// The length must match exactly. The cast to unsigned char keeps isalnum defined for the bytes of
// UTF-8 text, which are negative as plain char.
bool IsLettersAndDigits(const std::string& text, size_t length)
{
    if (text.size() != length)
        return false;
    for (char c : text) {
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool HasLine(const std::string& screen, const std::string& text)
{
    for (const std::string& framed : Lines(screen)) {
        /* Both frame characters take three bytes in UTF-8. */
        std::string line;
        // Each frame character becomes one space, so trimming removes the frame too. For example,
        // "║  Yes  ║" trims to "Yes" and matches, while "║ { Yes } ║" does not.
        for (size_t at = 0; at < framed.size();) {
            const bool frame = framed.compare(at, 3, "║") == 0 || framed.compare(at, 3, "│") == 0;
            line += frame ? ' ' : framed[at];
            at += frame ? 3 : 1;
        }
        const size_t first = line.find_first_not_of(' ');
        // A row of only spaces has no first non-space and is skipped rather than matched against
        // an empty text.
        if (first != std::string::npos && line.substr(first, line.find_last_not_of(' ') - first + 1) == text)
            return true;
    }
    return false;
}

std::string AppletFolder()
{
    char resolved[PATH_MAX];
    // If realpath fails, the folder is used as given rather than ending the test.
    return realpath(APPLET_FOLDER, resolved) != nullptr ? resolved : APPLET_FOLDER;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    // A file that does not exist yet reads as "", which is what lets Ended poll for the status
    // file.
    text << in.rdbuf();
    return text.str();
}

std::string ScreenModes(TmuxSession& tmux)
{
    // tmux prints the three flags run together and ends the output with a newline, which is cut
    // off here.
    const std::string modes = tmux.Run({"display-message", "-p", "#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}"}).output;
    return modes.substr(0, modes.find('\n'));
}

const char NormalScreenModes[] = "010";

namespace {

/* Runs in the window: notes the terminal's modes, runs the host with its
 * standard error into a file (the inner shell notes its process number and
 * becomes the host), then notes the modes again and the host's status, and
 * stays, so that the window still shows its cursor as it is. */
const char Wrapper[] =
    "records=$1; shift; "
    "stty -g > \"$records/modes-before\"; "
    "sh -c 'echo $$ > \"$0/pid\"; exec \"$@\"' \"$records\" \"$@\" 2> \"$records/errors\"; "
    "status=$?; "
    "stty -g > \"$records/modes-after\"; "
    "echo $status > \"$records/status\"; "
    "exec sleep 3600";

} // namespace

/* The host running in tmux at 80x25 in the applet folder, with what the
 * window's shell notes about it. */

HostSession::HostSession() = default;

HostSession::~HostSession() = default;

bool HostSession::Start(const HostLaunch& how)
{
    // "sh" becomes the script's $0 and records_ its $1, which the wrapper shifts off. That leaves
    // env, the NAME=VALUE settings, the host and its arguments as "$@", so the settings reach the
    // host alone.
    std::vector<std::string> command = {"/bin/sh", "-c", Wrapper, "sh", records_, "env"};
    command.insert(command.end(), how.environment.begin(), how.environment.end());
    command.push_back(HOST_PROGRAM);
    command.insert(command.end(), how.arguments.begin(), how.arguments.end());
    std::string error;
    if (records_.empty() || !tmux.Start(how.folder, command, 80, 25, &error)) {
        ADD_FAILURE() << "cannot start the host: " << error;
        return false;
    }
    if (!how.waitForPanel)
        return true;
    // Both the "Quit" label and the "> " prompt must show before the panel counts as drawn. The
    // last capture is kept in screen for the failure message.
    const bool shown = tmux.WaitFor([](const std::string& s) { return Shows(s, "Quit") && Shows(s, "> "); }, &screen);
    EXPECT_TRUE(shown) << "the host did not show its panel:\n" << screen;
    return shown;
}

bool HostSession::See(const std::string& text)
{
    const bool seen = tmux.WaitFor([&](const std::string& s) { return Shows(s, text); }, &screen);
    EXPECT_TRUE(seen) << "never shown: " << text << "\n" << screen;
    return seen;
}

bool HostSession::SeeNo(const std::string& text)
{
    const bool gone = tmux.WaitFor([&](const std::string& s) { return !Shows(s, text); }, &screen);
    EXPECT_TRUE(gone) << "still shown: " << text << "\n" << screen;
    return gone;
}

void HostSession::Command(const std::string& text)
{
    tmux.Type(text);
    tmux.Press({"Enter"});
}

void HostSession::Paste(const std::string& text)
{
    // The text goes through a file and a tmux buffer so that it arrives in one piece. With -d, the
    // buffer is deleted after pasting.
    std::ofstream(records_ + "/paste") << text;
    tmux.Run({"load-buffer", records_ + "/paste"});
    tmux.Run({"paste-buffer", "-d"});
}

pid_t HostSession::HostProcess()
{
    // The inner shell writes its number and then execs the host, so it is the host's number.
    // Before the file exists, this reads 0.
    return static_cast<pid_t>(atoi(ReadFile(records_ + "/pid").c_str()));
}

int HostSession::Ended()
{
    const std::string statusFile = records_ + "/status";
    // The wrapper writes the status only after noting modes-after. A non-empty status file
    // therefore means both files are complete.
    EXPECT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(statusFile).empty(); }, &screen))
        << "the host did not end\n" << screen;
    const std::string before = ReadFile(records_ + "/modes-before");
    EXPECT_FALSE(before.empty()) << "no modes were read before the host";
    EXPECT_EQ(ReadFile(records_ + "/modes-after"), before) << "the terminal's modes changed\n" << tmux.Screen();
    EXPECT_EQ(ScreenModes(tmux), NormalScreenModes) << "alternate screen, cursor shown, cursor keys";
    const std::string status = ReadFile(statusFile);
    // If the status never appeared, this returns -1.
    return status.empty() ? -1 : atoi(status.c_str());
}

std::string HostSession::Errors()
{
    return ReadFile(records_ + "/errors");
}

void HostSession::Quit()
{
    // F10 is the quit key here, and Ended then checks the status and the terminal.
    tmux.Press({"F10"});
    EXPECT_EQ(Ended(), 0) << Errors();
}
