/* screen.cpp: the main screen: drawing the panel, status line, command line
 * and key bar, and the one key table that drives them. */
#include "screen.h"

#include "command_line.h"
#include "cp866.h"
#include "draw.h"
#include "key_tables.h"
#include "panel.h"
#include "services.h"
#include "signals.h"
#include "terminal.h"
#include "text.h"

#include <curses.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/* ---- State ---------------------------------------------------------------- */

struct HostScreen {
    const Plugin* plugin; /* the loaded plug-in */
    std::wstring prefix;  /* its command prefix, readable */
    Panel panel;          /* the folder shown, the process's current folder too */
    CommandLine line;     /* what is being typed */
    std::wstring status;  /* the one-line message above the command line */
};

/* The running main screen, for DrawBackdrop; null when none runs. */
const HostScreen* running = nullptr;

/* How many bytes of a file go with it when it is offered to the plug-in. */
constexpr size_t OfferedBytes = 4096;

/* The smallest screen the main screen draws on. */
constexpr int MinimumColumns = 20;
constexpr int MinimumRows = 6;

/* Rows from the bottom: key bar, command line, status line; the panel takes
 * the rest. */
int PanelHeight()
{
    return LINES - 3;
}

int PanelRows()
{
    return std::max(1, PanelHeight() - 2);
}

/* ---- Drawing -------------------------------------------------------------- */

constexpr KeyHint MainHints[] = {
    {L"F1", L"Help"}, {L"F10", L"Quit"}, {L"Enter", L"Run/Open"}, {L"↑↓ PgUp PgDn Home End", L"Move"},
};

std::wstring SizeText(const PanelEntry& entry)
{
    if (entry.name == "..")
        return L"Up";
    if (entry.folder)
        return L"Folder";
    return std::to_wstring(entry.size);
}

void DrawPanel(const Panel& panel)
{
    const int height = PanelHeight();
    const int inner = COLS - 2;
    const int sizeCells = 12;
    UseStyle(Style::Panel);
    FillBox(0, 0, height, COLS);
    DrawFrame(0, 0, height, COLS, true, LocaleToWide(panel.folder));
    const int rows = PanelRows();
    for (int row = 0; row < rows; ++row) {
        const int i = panel.top + row;
        if (i >= static_cast<int>(panel.entries.size()))
            break;
        const PanelEntry& entry = panel.entries[i];
        UseStyle(i == panel.cursor ? Style::PanelCursor : entry.folder ? Style::PanelFolder : Style::Panel);
        FillCells(1 + row, 1, inner);
        PutText(1 + row, 1, LocaleToWide(entry.name), inner - sizeCells - 1);
        const std::wstring size = SizeText(entry);
        PutText(1 + row, 1 + inner - TextCells(size), size, sizeCells);
    }
    if (panel.entries.empty())
        return;
    const PanelEntry& current = panel.entries[panel.cursor];
    const std::wstring info = L" " + LocaleToWide(current.name) + L"  " + SizeText(current) + L" ";
    const int cells = std::min(TextCells(info), inner - 2);
    UseStyle(Style::Panel);
    PutText(height - 1, (COLS - cells) / 2, info, cells);
}

/* Draws the command line and returns the cursor's column. The prompt is the
 * folder; a long one keeps its end, and a long text scrolls. */
int DrawCommandLine(const HostScreen& screen)
{
    const int y = LINES - 2;
    std::wstring prompt = LocaleToWide(screen.panel.folder) + L"> ";
    if (TextCells(prompt) > COLS / 2) {
        while (TextCells(prompt) > COLS / 2 - 1 && prompt.size() > 1)
            prompt.erase(0, 1);
        prompt.insert(0, L"…");
    }
    const int promptCells = TextCells(prompt);
    const int room = std::max(1, COLS - promptCells - 1);
    const std::wstring& text = screen.line.text;
    const size_t first = CommandLineFirstShown(screen.line, room);
    UseStyle(Style::CommandLine);
    FillCells(y, 0, COLS);
    PutText(y, 0, prompt, COLS);
    PutText(y, promptCells, std::wstring_view(text).substr(first), COLS - promptCells);
    return promptCells + TextCells(std::wstring_view(text).substr(first, screen.line.cursor - first));
}

/* Draws the whole main screen; returns the command line's cursor column, or
 * -1 when the screen is too small to show it. */
int DrawMain(const HostScreen& screen)
{
    UseStyle(Style::CommandLine);
    erase();
    if (COLS < MinimumColumns || LINES < MinimumRows) {
        DrawTooSmall(L"The host needs at least " + std::to_wstring(MinimumColumns) + L"×" +
                     std::to_wstring(MinimumRows) + L" cells.");
        return -1;
    }
    DrawPanel(screen.panel);
    UseStyle(Style::Status);
    FillCells(LINES - 3, 0, COLS);
    PutText(LINES - 3, 0, screen.status, COLS);
    const int cursor = DrawCommandLine(screen);
    DrawKeyBar(MainHints, static_cast<int>(std::size(MainHints)));
    return cursor;
}

/* ---- Actions -------------------------------------------------------------- */

std::wstring StartHint(const std::wstring& prefix)
{
    return L"Run an applet: type " + prefix + L" tumbler.so or " + prefix +
           L" test.so a b and press Enter. F1 help";
}

std::vector<std::wstring> HelpLines(const std::wstring& prefix)
{
    return {
        L"Keys",
        L"Type a command and press Enter:",
        L"  " + prefix + L" MODULE ARGS  runs an applet: " + prefix + L" tumbler.so, " + prefix + L" test.so a b",
        L"  " + prefix + L":MODULE ARGS  the same",
        L"  cd FOLDER        changes the panel's folder (cd alone: home)",
        L"Enter on a folder enters it, on .. goes up, on a file offers it",
        L"to the plug-in, which runs it when it is an applet.",
        L"Up/Down, PgUp/PgDn, Home/End move in the panel. With text on the",
        L"command line, Left/Right/Home/End/Backspace/Delete edit it and",
        L"Up/Down (or Ctrl-E/Ctrl-X) walk this run's commands; Ctrl-C empties",
        L"the command line. Ctrl-Z suspends the host; fg brings it back.",
        L"In a dialog: Tab or Down goes to the next item, Shift-Tab or Up",
        L"back; Space checks a box or chooses a radio button; Enter presses",
        L"the focused button, elsewhere the default one; Esc cancels.",
        L"F10 quits.",
    };
}

/* Reads the panel's folder again, keeping the cursor on the same name. */
void RereadPanel(HostScreen& screen)
{
    std::string error;
    const std::string current =
        screen.panel.entries.empty() ? "" : screen.panel.entries[screen.panel.cursor].name;
    PanelRead(screen.panel, screen.panel.folder, current, &error);
    PanelFit(screen.panel, PanelRows());
}

/* Shows folder in the panel and makes it the current folder, selecting the
 * entry named select. On failure the panel stays and the status says why. */
void ShowFolder(HostScreen& screen, const std::string& folder, const std::string& select)
{
    Panel panel;
    std::string error;
    if (!PanelRead(panel, folder, select, &error)) {
        screen.status = LocaleToWide(error);
        return;
    }
    if (chdir(folder.c_str()) != 0) {
        screen.status = LocaleToWide(folder) + L": cannot enter this folder";
        return;
    }
    screen.panel = std::move(panel);
    PanelFit(screen.panel, PanelRows());
}

void ChangeFolder(HostScreen& screen, const std::wstring& argument)
{
    const char* home = getenv("HOME");
    std::string target = WideToLocale(argument);
    if (target.empty())
        target = home != nullptr ? home : "/";
    else if (target[0] == '~' && (target.size() == 1 || target[1] == '/'))
        target = (home != nullptr ? home : "") + target.substr(1);
    ShowFolder(screen, FoldPath(screen.panel.folder, target), "");
}

/* The status line for a name that code page 866 cannot hold: the plug-in
 * would be handed another name, so nothing is handed over. */
std::wstring NoCodePage866Status(const std::wstring& what)
{
    return L"Nothing ran: " + what + L" has a character not in code page 866.";
}

void RunPluginCommand(HostScreen& screen, const std::wstring& argument)
{
    std::string bytes;
    if (!WideTextToCp866(argument, &bytes)) {
        screen.status = NoCodePage866Status(L"the command");
        return;
    }
    const int before = ServiceShowings();
    /* The plug-in takes every call as a command; the first argument only
     * says where the call comes from, and this host has one source. */
    EnterPlugin("ran \"" + WideToLocale(screen.prefix + L" " + argument) + "\"");
    screen.plugin->openPlugin(0, bytes.c_str());
    LeavePlugin();
    RereadPanel(screen);
    if (ServiceShowings() != before)
        return;
    /* A relative name is made full with the folder's name, which the
     * platform cannot do when the code page lacks one of its characters. */
    const size_t first = argument.find_first_not_of(L" \"");
    const bool relative = first == std::wstring::npos || argument[first] != L'/';
    std::string folder;
    if (relative && !Utf8TextToCp866(screen.panel.folder, &folder))
        screen.status = NoCodePage866Status(L"this folder's name");
    else
        screen.status = L"Nothing was shown for \"" + screen.prefix + L" " + argument +
                        L"\": is the module in this folder?";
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
void OfferFile(HostScreen& screen, const PanelEntry& entry)
{
    const std::string path = PanelPath(screen.panel, entry);
    const std::wstring name = LocaleToWide(entry.name);
    std::string path866;
    if (!Utf8TextToCp866(path, &path866)) {
        screen.status = NoCodePage866Status(L"the path of " + name);
        return;
    }
    char data[OfferedBytes];
    const ssize_t size = ReadFirstBytes(path, data, sizeof data);
    EnterPlugin("opened " + path);
    const intptr_t result = screen.plugin->openFilePlugin(path866.c_str(), data, static_cast<int>(size));
    LeavePlugin();
    RereadPanel(screen);
    if (result == PluginNoPanel)
        screen.status = L"no plug-in opened " + name;
    else if (result != PluginAppletRan)
        screen.status = name + L": the plug-in opened a panel, which this host does not show";
}

void OpenEntry(HostScreen& screen)
{
    if (screen.panel.entries.empty())
        return;
    const PanelEntry entry = screen.panel.entries[screen.panel.cursor];
    if (entry.name == "..") {
        const std::string& folder = screen.panel.folder;
        ShowFolder(screen, FoldPath(folder, ".."), folder.substr(folder.rfind('/') + 1));
    } else if (entry.folder) {
        ShowFolder(screen, PanelPath(screen.panel, entry), "");
    } else {
        OfferFile(screen, entry);
    }
}

void RunCommandLine(HostScreen& screen)
{
    const std::wstring text = CommandLineTake(screen.line);
    const Command command = ParseCommand(text, screen.prefix);
    screen.status.clear();
    switch (command.kind) {
    case CommandKind::Empty:
        OpenEntry(screen);
        break;
    case CommandKind::Plugin:
        RunPluginCommand(screen, command.argument);
        break;
    case CommandKind::ChangeFolder:
        ChangeFolder(screen, command.argument);
        break;
    case CommandKind::Unknown:
        screen.status = L"Not understood. Commands: \"" + screen.prefix + L" MODULE ARGS\" (or " + screen.prefix +
                        L":MODULE ARGS) and \"cd FOLDER\"; F1 help.";
        break;
    }
}

/* ---- Keys ----------------------------------------------------------------- */

/* Keys that edit the command line while it holds text and move the panel
 * while it is empty. */
void LineOrPanel(HostScreen& screen, LineKey lineKey, PanelKey panelKey)
{
    if (!screen.line.text.empty())
        CommandLineKey(screen.line, lineKey);
    else
        PanelMove(screen.panel, panelKey, PanelRows());
}

/* Acts on one key; false when the host is to quit. */
bool Dispatch(HostScreen& screen, Key key)
{
    switch (MainActionOf(key)) {
    case MainAction::Type:
        CommandLineType(screen.line, static_cast<wchar_t>(key.value));
        break;
    case MainAction::Ignore:
        break;
    case MainAction::ClearLine:
        CommandLineClear(screen.line);
        break;
    case MainAction::Quit:
        return false;
    case MainAction::Help:
        ShowMessageBox(HelpLines(screen.prefix), true);
        break;
    case MainAction::Enter:
        RunCommandLine(screen);
        break;
    case MainAction::Up:
        LineOrPanel(screen, LineKey::Older, PanelKey::Up);
        break;
    case MainAction::Down:
        LineOrPanel(screen, LineKey::Newer, PanelKey::Down);
        break;
    case MainAction::PageUp:
        PanelMove(screen.panel, PanelKey::PageUp, PanelRows());
        break;
    case MainAction::PageDown:
        PanelMove(screen.panel, PanelKey::PageDown, PanelRows());
        break;
    case MainAction::Home:
        LineOrPanel(screen, LineKey::Home, PanelKey::First);
        break;
    case MainAction::End:
        LineOrPanel(screen, LineKey::End, PanelKey::Last);
        break;
    case MainAction::Left:
        CommandLineKey(screen.line, LineKey::Left);
        break;
    case MainAction::Right:
        CommandLineKey(screen.line, LineKey::Right);
        break;
    case MainAction::Backspace:
        CommandLineKey(screen.line, LineKey::Backspace);
        break;
    case MainAction::Delete:
        CommandLineKey(screen.line, LineKey::Delete);
        break;
    case MainAction::Older:
        CommandLineKey(screen.line, LineKey::Older);
        break;
    case MainAction::Newer:
        CommandLineKey(screen.line, LineKey::Newer);
        break;
    }
    return true;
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

} // namespace

void DrawBackdrop()
{
    if (running != nullptr) {
        DrawMain(*running);
        return;
    }
    UseStyle(Style::CommandLine);
    erase();
}

int RunHost(const Plugin& plugin)
{
    HostScreen screen{&plugin, Cp866TextToVisible(plugin.prefix), {}, {}, {}};
    screen.status = StartHint(screen.prefix);
    ShowFolder(screen, CurrentFolder(), "");
    running = &screen;
    for (;;) {
        /* Keys already typed (a paste) are handled before the next redraw. */
        if (!KeyWaiting()) {
            PanelFit(screen.panel, PanelRows());
            const int cursor = DrawMain(screen);
            PlaceCursor(cursor >= 0 ? LINES - 2 : -1, cursor);
            refresh();
        }
        if (!Dispatch(screen, ReadKey()))
            break;
    }
    running = nullptr;
    return EndingStatus();
}
