/* services.cpp: the dialog and message services: each counts its showing,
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
#include "terminal.h"
#include "views.h"

#include <algorithm>
#include <string>

namespace {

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

int HOSTCALL HostDialog(HostWord moduleNumber, int x, int y, int width, int height, const char*,
                        DialogItem* items, int count)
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
            box.scroll = std::min(MessageLastScroll(box), box.scroll + 1);
            break;
        case MessageAction::Ignore:
            break;
        }
    }
}

int HOSTCALL HostMessage(HostWord moduleNumber, uint32_t flags, const char*, const char* const* lines,
                         int lineCount, int buttonCount)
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
