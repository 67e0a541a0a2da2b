/* commands.cpp: running commands and opening entries for the main screen. */
#include "commands.h"

#include "applet_run.h"
#include "cp866.h"
#include "key_tables.h"
#include "module_probe.h"
#include "plugin.h"
#include "run_report.h"
#include "services.h"
#include "terminal.h"
#include "text.h"
#include "views.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

/* How many bytes of a file go with it when it is offered to the plug-in. */
constexpr size_t OfferedBytes = 4096;

std::wstring ErrorText(int error)
{
    return LocaleToWide(strerror(error));
}

/* ---- Folders -------------------------------------------------------------- */

/* Shows folder in the panel and makes it the current folder, selecting the
 * entry named select. On failure the panel stays and the status says why;
 * returns whether it showed the folder. */
bool ShowFolder(HostState& state, const std::string& folder, const std::string& select)
{
    Panel panel;
    std::string error;
    if (!PanelRead(panel, folder, select, &error)) {
        state.status = StatusText(L"Cannot open " + LocaleToWide(folder), LocaleToWide(error));
        return false;
    }
    if (chdir(folder.c_str()) != 0) {
        state.status = StatusText(L"Cannot enter " + LocaleToWide(folder), ErrorText(errno));
        return false;
    }
    state.panel = std::move(panel);
    PanelFit(state.panel, PanelRows(TerminalSize()));
    return true;
}

void ChangeFolder(HostState& state, const std::wstring& argument)
{
    const char* home = getenv("HOME");
    std::string target = WideToLocale(argument);
    if (target.empty())
        target = home != nullptr ? home : "/";
    else if (target[0] == '~' && (target.size() == 1 || target[1] == '/'))
        target = (home != nullptr ? home : "") + target.substr(1);
    ShowFolder(state, FoldPath(state.panel.folder, target), "");
}

std::string CurrentFolder()
{
    char* folder = getcwd(nullptr, 0);
    if (folder == nullptr)
        return "/";
    const std::string folded = FoldPath("/", folder);
    free(folder);
    return folded;
}

/* ---- The plug-in ---------------------------------------------------------- */

/* The status line for a name that code page 866 cannot hold: the plug-in
 * would be handed another name, so nothing is handed over. */
std::wstring NoCodePage866Status(const std::wstring& what)
{
    return StatusText(L"Nothing ran", what + L" has a character not in code page 866");
}

/* The module a command's text names, by its file name: its first argument,
 * as the launcher splits it (a double quote at its start quotes it up to
 * the next one), without its folder. */
std::wstring ModuleOf(const std::wstring& argument)
{
    const size_t first = argument.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return L"";
    std::wstring module;
    if (argument[first] == L'"') {
        const size_t close = argument.find(L'"', first + 1);
        module = argument.substr(first + 1, close == std::wstring::npos ? close : close - first - 1);
    } else {
        const size_t end = argument.find(L' ', first);
        module = argument.substr(first, end == std::wstring::npos ? end : end - first);
    }
    const size_t slash = module.find_last_of(L'/');
    return slash == std::wstring::npos || slash + 1 == module.size() ? module : module.substr(slash + 1);
}

/* Runs call, the plug-in's entry point, for module, keeps the run's output
 * for Ctrl-O and reads the panel again. Returns whether the caller's own
 * account of the run stands: false when the status line already says how
 * it ended (a crash, an exit, Ctrl-C, a thread or process left behind). */
bool RunAndReport(HostState& state, const std::wstring& module, const std::string& task,
                  const std::function<intptr_t()>& call, RunOutcome* outcome)
{
    *outcome = RunApplet(state, module, task, call);
    state.output = {module, outcome->output, outcome->outputDropped};
    RereadPanel(state);
    const std::wstring ending = RunEndStatus(module, *outcome);
    if (!ending.empty())
        state.status = ending;
    return ending.empty() && outcome->end == RunEnd::Returned;
}

/* Why a module ran nothing, told from its file (read, never loaded again)
 * and the dynamic linker's failure during the run: "no such file", "not a
 * module: ...", "it has no FarMain", "it cannot be loaded: ...". Empty when
 * the file is a module with FarMain that loaded: then it ran. */
std::wstring WhyNothingRan(const std::string& path, const std::string& loaderError)
{
    const ModuleProbe probe = ProbeModule(path.c_str());
    switch (probe.kind) {
    case ModuleKind::Missing:
        return L"no such file";
    case ModuleKind::NoEntry:
        return L"it is a module without FarMain, the entry point of an applet";
    case ModuleKind::NotAModule:
    case ModuleKind::OtherArchitecture:
        return L"not a module: " + LocaleToWide(probe.reason);
    case ModuleKind::Module:
        break;
    }
    return loaderError.empty() ? L"" : L"it cannot be loaded: " + LocaleToWide(loaderError);
}

/* Says on the status line that the last run wrote output, when it did. */
void NoteOutput(HostState& state)
{
    if (state.output.bytes.empty())
        return;
    if (state.status.empty())
        state.status = state.output.module + L" wrote output: Ctrl-O shows it.";
    else
        state.status += L" Ctrl-O shows its output.";
}

void RunPluginCommand(HostState& state, const std::wstring& argument)
{
    if (argument.find_first_not_of(L' ') == std::wstring::npos) {
        state.status = StatusText(L"Nothing ran", L"a module name is missing after \"" + state.prefix + L"\"");
        return;
    }
    std::string bytes;
    if (!WideTextToCp866(argument, &bytes)) {
        state.status = NoCodePage866Status(L"the command");
        return;
    }
    const int before = state.showings;
    /* The plug-in takes every call as a command; the first argument only
     * says where the call comes from, and this host has one source. */
    RunOutcome outcome;
    const bool returned =
        RunAndReport(state, ModuleOf(argument), "ran \"" + WideToLocale(state.prefix + L" " + argument) + "\"",
                     [&] { return state.plugin->openPlugin(0, bytes.c_str()); }, &outcome);
    if (returned && state.showings == before && !state.output.bytes.empty()) {
        state.status = state.output.module + L" showed nothing but wrote output: Ctrl-O shows it.";
        return;
    }
    if (returned && state.showings == before) {
        /* A relative name is made full with the folder's name, which the
         * platform cannot do when the code page lacks one of its characters. */
        const size_t first = argument.find_first_not_of(L" \"");
        const bool relative = first == std::wstring::npos || argument[first] != L'/';
        std::string folder;
        const std::wstring what = L"Nothing was shown for \"" + state.prefix + L" " + argument + L"\"";
        if (relative && !Utf8TextToCp866(state.panel.folder, &folder)) {
            state.status = NoCodePage866Status(L"this folder's name");
        } else {
            const std::string module = CommandModule(WideToLocale(argument));
            const std::wstring why = WhyNothingRan(module, outcome.loaderError);
            state.status = StatusText(what, why.empty() ? L"the applet ran and showed nothing" : why);
        }
    }
    NoteOutput(state);
}

/* The first bytes of a regular file into data; 0 for anything else. The
 * file is opened without waiting, so a named pipe or a device cannot hold
 * the host up. */
ssize_t ReadFirstBytes(const std::string& path, char* data, size_t size)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return 0;
    struct stat status;
    ssize_t got = 0;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        got = std::max<ssize_t>(0, read(fd, data, size));
    close(fd);
    return got;
}

/* Offers a file to the plug-in by its code page 866 name, with its first
 * bytes. */
void OfferFile(HostState& state, const PanelEntry& entry)
{
    const std::string path = PanelPath(state.panel, entry);
    const std::wstring name = LocaleToWide(entry.name);
    std::string path866;
    if (!Utf8TextToCp866(path, &path866)) {
        state.status = NoCodePage866Status(L"the path of " + name);
        return;
    }
    char data[OfferedBytes];
    const ssize_t size = ReadFirstBytes(path, data, sizeof data);
    RunOutcome outcome;
    const bool returned = RunAndReport(
        state, name, "opened " + path,
        [&] { return state.plugin->openFilePlugin(path866.c_str(), data, static_cast<int>(size)); }, &outcome);
    const intptr_t result = outcome.result;
    if (returned && result == PluginNoPanel) {
        const std::wstring why = WhyNothingRan(path, outcome.loaderError);
        state.status = StatusText(L"Nothing ran: no plug-in opened " + name,
                                  why.empty() ? L"the launcher refused to load it" : why);
    } else if (returned && result != PluginAppletRan) {
        state.status = StatusText(L"Nothing shown for " + name, L"the plug-in opened a panel, which this host does not show");
    }
    NoteOutput(state);
}

void OpenEntry(HostState& state)
{
    if (state.panel.entries.empty())
        return;
    const PanelEntry entry = state.panel.entries[static_cast<size_t>(state.panel.cursor)];
    if (entry.name == "..") {
        const std::string& folder = state.panel.folder;
        ShowFolder(state, FoldPath(folder, ".."), folder.substr(folder.rfind('/') + 1));
    } else if (entry.folder) {
        ShowFolder(state, PanelPath(state.panel, entry), "");
    } else {
        OfferFile(state, entry);
    }
}

} // namespace

std::wstring StatusText(const std::wstring& what, const std::wstring& why)
{
    return what + L": " + why + L".";
}

void ShowStartFolder(HostState& state)
{
    if (!ShowFolder(state, CurrentFolder(), ""))
        return;
    /* The hint names a module of the folder shown, so that it works as
     * typed; in a folder without one it says what to type. */
    std::wstring example = L"MODULE ARGS";
    for (const PanelEntry& entry : state.panel.entries) {
        if (!entry.folder && entry.name.size() > 3 && entry.name.ends_with(".so")) {
            example = LocaleToWide(entry.name);
            break;
        }
    }
    state.status = L"Run an applet: type " + state.prefix + L" " + example + L" and press Enter. F1 help";
}

void RunCommandLine(HostState& state)
{
    const std::wstring text = CommandLineTake(state.line);
    const Command command = ParseCommand(text, state.prefix);
    state.status.clear();
    switch (command.kind) {
    case CommandKind::Empty:
        OpenEntry(state);
        break;
    case CommandKind::Plugin:
        RunPluginCommand(state, command.argument);
        break;
    case CommandKind::ChangeFolder:
        ChangeFolder(state, command.argument);
        break;
    case CommandKind::Unknown:
        state.status = StatusText(L"Not understood", L"the commands are \"" + state.prefix + L" MODULE ARGS\" (or " +
                                                        state.prefix + L":MODULE ARGS) and \"cd FOLDER\"; F1 help");
        break;
    }
}

void RereadPanel(HostState& state)
{
    std::string error;
    if (!PanelReread(state.panel, &error)) {
        if (PanelFolderGone(state.panel))
            FollowRemovedFolder(state);
        else
            state.status = StatusText(L"Cannot read " + LocaleToWide(state.panel.folder), LocaleToWide(error));
        return;
    }
    PanelFit(state.panel, PanelRows(TerminalSize()));
}

void FollowRemovedFolder(HostState& state)
{
    if (!PanelFolderGone(state.panel))
        return;
    const std::string gone = state.panel.folder;
    const std::string nearest = NearestExistingFolder(gone);
    if (!ShowFolder(state, nearest, ""))
        return;
    state.status = StatusText(L"Now in " + LocaleToWide(nearest), LocaleToWide(gone) + L" was removed");
}

void ShowRunOutput(HostState& state)
{
    const RunOutput& output = state.output;
    if (output.bytes.empty()) {
        state.status = StatusText(L"No output to show", L"the last run wrote none to its standard output or error");
        return;
    }
    ShowMessageBox(state, OutputViewLines(output.module, output.bytes, output.dropped), {});
}

void ShowHelp(HostState& state)
{
    ShowMessageBox(state, HelpLines(state.prefix, state.functionKeys), {L"OK"});
}
