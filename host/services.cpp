/* services.cpp: the host's StartupInfo, and the dialog and message services
 * that it offers: each counts its showing,
 * shows its view over the main screen and hands it the terminal's keys until
 * it closes; the dialog's copy goes to the terminal's clipboard and is
 * reported on the status line. */
#include "services.h"

#include "clipboard.h"
#include "cp866.h"
#include "dialog_logic.h"
#include "host_state.h"
#include "key_tables.h"
#include "message_lines.h"
#include "show.h"
#include "startup_info.h"
#include "terminal.h"

#include <algorithm>
#include <string>

namespace {

/* Handed to the plug-in, which copies both; kept for as long as it may
 * still read them. */
HostFunctionTable functionTable;
StartupInfo startupInfo;

/* The state that a service call's module number stands for; null for a
 * number that the host never gave out, so a module passing another number
 * is refused rather than followed. */
HostState* HostStateOf(HostWord moduleNumber)
{
    if (moduleNumber == 0 || moduleNumber != startupInfo.ModuleNumber)
        return nullptr;
    return reinterpret_cast<HostState*>(moduleNumber);
}

/* After a service, in a run's child: the main screen again, saying that
 * the run goes on, rather than a closed dialog left standing; and Ctrl-C
 * live for the applet's own code. (Inside the host, neither applies.) */
int BackToTheApplet(HostState* state, int result)
{
    if (state != nullptr && !state->inProcess && TerminalStarted())
        ShowMainScreen(*state);
    LetInterruptKeyThrough(true);
    return result;
}

/* Copies the focused edit field's whole text to the terminal's clipboard,
 * and says so on the status line under the dialog. */
void CopyField(HostState& state, const DialogModel& model)
{
    const std::string& text = DialogCopyText(model);
    WriteToTerminal(ClipboardSequence(text));
    state.status = L"Copied " + std::to_wstring(text.size()) + (text.size() == 1 ? L" character" : L" characters") +
                   L" to the clipboard.";
}

} // namespace

const StartupInfo* HostStartupInfo(HostState* state)
{
    FillStartupInfo(&startupInfo, &functionTable, reinterpret_cast<HostWord>(state), HostDialog, HostMessage);
    return &startupInfo;
}

namespace {

int ServeDialog(HostWord moduleNumber, int x, int y, int width, int height, DialogItem* items, int count)
{
    HostState* state = HostStateOf(moduleNumber);
    if (!TerminalStarted() || state == nullptr || items == nullptr || count <= 0 || width <= 0 || height <= 0)
        return -1;
    ++state->showings;
    DialogModel model = DialogOpen(items, count);
    for (;;) {
        const bool shown = ShowDialog(*state, model, {x, y, width, height});
        DialogInput input{};
        if (!DialogInputOf(ReadKey(), shown, &input))
            continue;
        const DialogOutcome outcome = DialogHandle(model, input);
        if (outcome == DialogOutcome::Refused)
            RefuseKey();
        if (outcome == DialogOutcome::Copy)
            CopyField(*state, model);
        if (outcome == DialogOutcome::Closed)
            break;
    }
    DialogWriteBack(model, items);
    return model.result;
}

} // namespace

int ShowMessageBox(HostState& state, const std::vector<std::wstring>& lines,
                   const std::vector<std::wstring>& buttons)
{
    ++state.showings;
    const int count = static_cast<int>(buttons.size());
    MessageBox box{lines, buttons, 0, 0};
    for (;;) {
        const bool shown = ShowMessage(state, box);
        switch (MessageActionOf(ReadKey(), shown)) {
        case MessageAction::Choose:
            /* Without buttons Enter closes as the OK button would. */
            return box.chosen;
        case MessageAction::Cancel:
            return -1;
        case MessageAction::NextButton:
            box.chosen = count > 0 ? (box.chosen + 1) % count : 0;
            break;
        case MessageAction::PreviousButton:
            box.chosen = count > 0 ? (box.chosen + count - 1) % count : 0;
            break;
        case MessageAction::ScrollUp:
            box.scroll = std::max(0, box.scroll - 1);
            break;
        case MessageAction::ScrollDown:
            box.scroll = std::min(MessageLastScroll(box, TerminalSize()), box.scroll + 1);
            break;
        case MessageAction::Ignore:
            break;
        }
    }
}

namespace {

int ServeMessage(HostWord moduleNumber, uint32_t flags, const char* const* lines, int lineCount, int buttonCount)
{
    HostState* state = HostStateOf(moduleNumber);
    if (!TerminalStarted() || state == nullptr)
        return -1;
    const MessageContent content = MessageContentOf(flags, lines, lineCount, buttonCount);
    std::vector<std::wstring> shown;
    for (const std::string& line : content.lines)
        shown.push_back(Cp866TextToVisible(line));
    std::vector<std::wstring> buttons;
    for (const std::string& button : content.buttons)
        buttons.push_back(Cp866TextToVisible(button));
    return ShowMessageBox(*state, shown, buttons);
}

} // namespace

/* In a run's child the interrupt key is a key again while a service runs. */
int HOSTCALL HostDialog(HostWord moduleNumber, int x, int y, int width, int height, const char*,
                        DialogItem* items, int count)
{
    LetInterruptKeyThrough(false);
    const int result = ServeDialog(moduleNumber, x, y, width, height, items, count);
    return BackToTheApplet(HostStateOf(moduleNumber), result);
}

int HOSTCALL HostMessage(HostWord moduleNumber, uint32_t flags, const char*, const char* const* lines,
                         int lineCount, int buttonCount)
{
    LetInterruptKeyThrough(false);
    const int result = ServeMessage(moduleNumber, flags, lines, lineCount, buttonCount);
    return BackToTheApplet(HostStateOf(moduleNumber), result);
}
