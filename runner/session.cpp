/* session.cpp: the services applet-run gives the launcher, and one run from
 * the command to its outcome. */
#include "session.h"

#include "answers.h"
#include "cp866.h"
#include "dialog_logic.h"
#include "message_lines.h"
#include "module_probe.h"
#include "startup_info.h"
#include "transcript.h"

#include <string.h>

namespace {

/* What the services need while a run is under way. */
struct Session {
    const RunRequest* request;
    Transcript* transcript;
    ModuleNames module;
    size_t next;       /* the next showing's answers */
    int showings;      /* showings so far */
    bool unanswered;   /* a showing was not answered, or could not be */
};

Session* current = nullptr;

/* The module number that every service call brings back. */
Session sessionAnchor;

HostFunctionTable functionTable;
StartupInfo startupInfo;

/* The next showing's answers, when they are of the kind shown; otherwise a
 * line says what was expected and the showing is cancelled. */
const Showing* NextAnswers(Session& session, bool dialog)
{
    // Answers are taken strictly in order. A showing takes the waiting entry only when its kind
    // matches, and a mismatch leaves next where it is, so that entry stays waiting for the next
    // showing and is reported as unused at the end of RunOnce. For example, with a script of
    // [message, dialog] and an applet that first shows a dialog, the complaint says a message was
    // expected and nothing is consumed.
    const std::vector<Showing>& showings = session.request->showings;
    if (session.next < showings.size() && showings[session.next].dialog == dialog)
        return &showings[session.next++];
    std::string what;
    if (session.next < showings.size()) {
        const Showing& waiting = showings[session.next];
        what = waiting.where + ": expected a " + (waiting.dialog ? "dialog" : "message") + ", the applet showed a " +
               (dialog ? "dialog" : "message");
        session.transcript->Add(std::string("not answered: the script's next answer is for a ") +
                                (waiting.dialog ? "dialog" : "message") + "; cancelled");
    } else {
        what = std::string("a ") + (dialog ? "dialog" : "message") + " that the script does not answer";
        session.transcript->Add("not answered: cancelled");
    }
    Complain(session.request->label, what);
    // This flag alone makes RunOnce return RunUnanswered, even if every answer in the script is
    // later used.
    session.unanswered = true;
    return nullptr;
}

// Every showing, answered or not, ends with one "result N" line; N is -1 when the showing was
// cancelled or refused.
void Result(Session& session, int result)
{
    session.transcript->Add("result " + std::to_string(result));
}

int HOSTCALL RunnerDialog(HostWord moduleNumber, int x, int y, int width, int height, const char*, DialogItem* items,
                          int count)
{
    // A call that comes when no run is under way, or that carries a module number other than the
    // anchor's address, is refused with -1. Such a call leaves nothing in the transcript.
    if (current == nullptr || moduleNumber != reinterpret_cast<HostWord>(&sessionAnchor))
        return -1;
    Session& session = *current;
    // A dialog that cannot be shown is logged but is not counted as a showing and takes no answer.
    if (items == nullptr || count <= 0 || width <= 0 || height <= 0) {
        session.transcript->Add("dialog not shown: " + std::string(items == nullptr || count <= 0 ? "no items"
                                                                                                : "no size"));
        return -1;
    }
    // The count rises before any answering, so RunOnce can tell that the applet ran even when the
    // loader also reported an error.
    ++session.showings;
    DialogModel model = DialogOpen(items, count);
    for (const std::string& line : DialogShowing(x, y, width, height, items, count, model.focus, session.module))
        session.transcript->Add(line);
    const Showing* answers = NextAnswers(session, true);
    int result = -1;
    if (answers == nullptr) {
        // Even with no answer, the model is driven through a cancel, so DialogWriteBack below has
        // a finished state to copy; the result stays -1.
        DialogHandle(model, {DialogAction::Cancel, 0});
    } else {
        std::vector<std::string> lines;
        const Answered answered = AnswerDialog(model, answers->answers, session.module, &lines);
        for (const std::string& line : lines)
            session.transcript->Add(line);
        if (!answered.error.empty()) {
            Complain(session.request->label, answered.error);
            session.unanswered = true;
        }
        result = answered.result;
    }
    // The write-back runs on both paths, so the applet's items get the model's final state whether
    // the dialog was answered or cancelled.
    DialogWriteBack(model, items);
    Result(session, result);
    return result;
}

int HOSTCALL RunnerMessage(HostWord moduleNumber, uint32_t flags, const char*, const char* const* lines,
                           int lineCount, int buttonCount)
{
    if (current == nullptr || moduleNumber != reinterpret_cast<HostWord>(&sessionAnchor))
        return -1;
    Session& session = *current;
    ++session.showings;
    const MessageContent content = MessageContentOf(flags, lines, lineCount, buttonCount);
    for (const std::string& line : MessageShowing(flags, buttonCount, content, session.module))
        session.transcript->Add(line);
    const Showing* answers = NextAnswers(session, false);
    int result = -1;
    if (answers != nullptr) {
        std::vector<std::string> shown;
        // A message uses only the first answer of its showing.
        const Answered answered = AnswerMessage(content, answers->answers[0], session.module, &shown);
        for (const std::string& line : shown)
            session.transcript->Add(line);
        if (!answered.error.empty()) {
            Complain(session.request->label, answered.error);
            session.unanswered = true;
        }
        result = answered.result;
    }
    Result(session, result);
    return result;
}

/* The status and the transcript's words for a module that did not run. */
RunStatus NotRun(const ModuleProbe& probe, std::string* why)
{
    switch (probe.kind) {
    case ModuleKind::Missing:
        *why = "no such module";
        return RunNoModule;
    case ModuleKind::NoEntry:
        *why = "no FarMain";
        return RunNoEntry;
    case ModuleKind::OtherArchitecture:
        *why = "other architecture: " + probe.reason;
        return RunNotAModule;
    // Every kind not listed here, other than Module, counts as not a module; NotRun is only called
    // when the probe did not find a module.
    default:
        *why = "not a module: " + probe.reason;
        return RunNotAModule;
    }
}

} // namespace

const RunRequest* RunningRequest()
{
    // Null outside the launcher call in RunOnce, because current is set only around that call.
    return current != nullptr ? current->request : nullptr;
}

Transcript* RunningTranscript()
{
    return current != nullptr ? current->transcript : nullptr;
}

void Transcript::Add(const std::string& line)
{
    lines.push_back(line);
    // When live is set, each line is flushed as soon as it is added, not only kept in memory.
    if (live != nullptr) {
        fputs(line.c_str(), live);
        fputc('\n', live);
        fflush(live);
    }
}

void Complain(const std::string& label, const std::string& what)
{
    // The label carries its own separator, so nothing is put between it and what: a label of "case
    // a: " with "no FarMain" prints "applet-run: case a: no FarMain".
    fprintf(stderr, "applet-run: %s%s\n", label.c_str(), what.c_str());
    fflush(stderr);
}

void StartLauncher(const Launcher& launcher)
{
    // The anchor's address becomes the module number in every service call, and both services
    // compare against that same address.
    FillStartupInfo(&startupInfo, &functionTable, reinterpret_cast<HostWord>(&sessionAnchor), RunnerDialog,
                    RunnerMessage);
    // startupInfo and functionTable are static, so the pointer handed over here stays valid for
    // every later run.
    launcher.SetStartupInfo(&startupInfo);
    PluginInfo info;
    // Zeroed so that any field the launcher leaves unset holds zero; the info is not read
    // afterwards.
    memset(&info, 0, sizeof info);
    launcher.GetPluginInfo(&info);
}

RunStatus RunOnce(const Launcher& launcher, const RunRequest& request, Transcript& transcript)
{
    transcript.Add(std::string(request.open ? "open " : "run ") + QuotedUtf8(request.written));
    // For an open, the command is itself the module's file name; for a run, CommandModule takes
    // the module out of the command text.
    const std::string name = request.open ? request.command : CommandModule(request.command);
    std::string fullPath;
    const bool resolved = ModuleFullPath(name, &fullPath);
    // The resolved full path is probed when resolving succeeded; otherwise the name is probed as
    // given.
    const std::string file = FileSystemName(resolved ? fullPath : name);
    const ModuleProbe probe = ProbeModule(file.c_str());

    Session session{&request, &transcript, {}, 0, 0, false};
    if (resolved)
        session.module.push_back(fullPath);
    // An open whose given name differs from the full path adds that name too, so either spelling
    // in a shown text becomes {module}.
    if (request.open && name != fullPath)
        session.module.push_back(name);
    // Two names are put longest first so that Quoted prefers the full path at a shared position.
    // For example, "/a/applets/test.so" (18) and "test.so" (7) stay as they are.
    if (session.module.size() == 2 && session.module[1].size() > session.module[0].size())
        std::swap(session.module[0], session.module[1]);

    current = &session;
    // The loader error is cleared before the call and read right after it, so the error read
    // belongs to this run only.
    ClearLoaderError();
    const intptr_t result = request.open ? launcher.OpenFilePlugin(request.command.c_str(), nullptr, 0)
                                         : launcher.OpenPlugin(0, request.command.c_str());
    const std::string loaderError = LoaderError();
    // Reset at once, because current points at a session on this stack frame and the services must
    // not reach it after RunOnce returns.
    current = nullptr;

    RunStatus status = RunPassed;
    std::string why;
    // The probe decides first: a file that is not a module fails, whatever the launcher returned.
    if (probe.kind != ModuleKind::Module) {
        status = NotRun(probe, &why);
    } else if ((session.showings == 0 && !loaderError.empty()) || (request.open && result != PluginAppletRan)) {
        why = "not a module: it cannot be loaded: " + (loaderError.empty() ? "the launcher refused it" : loaderError);
        status = RunNotAModule;
    }
    if (status != RunPassed) {
        /* Nothing ran, so the script's answers say nothing: only the cause
         * is told. */
        transcript.Add("not run: " + why);
        Complain(request.label, why + ": " + file);
        return status;
    }
    if (StillLoaded(file))
        transcript.Add("still loaded: the module stayed loaded after its run");
    // Each answer the applet never reached is reported both in the transcript and on standard
    // error.
    for (size_t k = session.next; k < request.showings.size(); ++k) {
        const Showing& left = request.showings[k];
        transcript.Add("unused answer: " + left.source);
        Complain(request.label, left.where + ": an answer left unused: " + left.source);
    }
    transcript.Add("ran");
    // Passed only when every showing was answered and every answer was used. For example, three
    // answers with next stopping at 2 give RunUnanswered.
    return session.unanswered || session.next < request.showings.size() ? RunUnanswered : RunPassed;
}
