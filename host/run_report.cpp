/* run_report.cpp: a run's ending as a status line, and its output as lines. */
#include "run_report.h"

#include "cp866.h"
#include "text.h"

#include <signal.h>
#include <string.h>

namespace {

/* "What: why." as every status line reads. */
std::wstring Sentence(const std::wstring& what, const std::wstring& why)
{
    return what + L": " + why + L".";
}

/* "SIGSEGV (Segmentation fault)", from the C library's own names. */
std::wstring SignalText(int number)
{
    const char* abbreviation = sigabbrev_np(number);
    const char* description = strsignal(number);
    const std::string name = abbreviation != nullptr ? std::string("SIG") + abbreviation
                                                     : "signal " + std::to_string(number);
    return LocaleToWide(name + " (" + (description != nullptr ? description : "unknown") + ")");
}

/* The linker's own line in its output, without the line's end. */
std::wstring LinkerLine(const std::string& output)
{
    const size_t at = output.find("ld.so");
    if (at == std::string::npos)
        return L"";
    const size_t start = output.rfind('\n', at);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    const size_t end = output.find('\n', at);
    return LocaleToWide(output.substr(first, end == std::string::npos ? std::string::npos : end - first));
}

/* What the run left behind and the host stopped, or "". */
std::wstring LeftBehind(const RunOutcome& outcome)
{
    std::wstring left;
    if (outcome.threadsLeft > 0)
        left = outcome.threadsLeft == 1 ? L"a thread" : std::to_wstring(outcome.threadsLeft) + L" threads";
    if (outcome.processesLeft)
        left += (left.empty() ? L"" : L" and ") + std::wstring(L"a process");
    return left;
}

/* A line's character for the screen: control characters as code page 866
 * consoles show them, tabs left to the caller. */
wchar_t Visible(wchar_t c)
{
    if (c >= 0 && c < 0x20)
        return Cp866ToVisible(static_cast<unsigned char>(c));
    if (c == 0x7F)
        return Cp866ToVisible(0x7F);
    return c;
}

/* One line of output, decoded and with its tabs expanded. */
std::wstring OutputLine(const std::string& bytes)
{
    const std::wstring decoded = LocaleToWide(bytes);
    const bool utf8 = decoded.find(L'\uFFFD') == std::wstring::npos || bytes.find("\xEF\xBF\xBD") != std::string::npos;
    const std::wstring text = utf8 ? decoded : Cp866TextToVisible(bytes);
    std::wstring line;
    for (wchar_t c : text) {
        if (c == L'\t') {
            do
                line.push_back(L' ');
            while (line.size() % 8 != 0);
        } else {
            line.push_back(Visible(c));
        }
    }
    return line;
}

} // namespace

std::wstring RunEndStatus(const std::wstring& module, const RunOutcome& outcome)
{
    const std::wstring left = LeftBehind(outcome);
    switch (outcome.end) {
    case RunEnd::Returned:
        return left.empty() ? L"" : Sentence(module + L" left " + left + L" running", L"stopped when its run ended");
    case RunEnd::Crashed:
        if (outcome.code == SIGINT)
            return Sentence(module + L" was stopped", L"Ctrl-C");
        return Sentence(module + L" crashed", SignalText(outcome.code));
    case RunEnd::Exited:
        return Sentence(module + L" ended its process", L"exit status " + std::to_wstring(outcome.code));
    case RunEnd::LinkerFailed:
        return Sentence(L"Nothing ran from " + module, L"the dynamic linker failed: " + LinkerLine(outcome.output));
    case RunEnd::Cut:
        return L"";
    case RunEnd::NotStarted:
        return Sentence(L"Nothing ran", L"no process could be made for the run: " + LocaleToWide(strerror(outcome.code)));
    }
    return L"";
}

bool IsLinkerFailure(const std::string& output)
{
    return output.find("ld.so") != std::string::npos;
}

std::vector<std::wstring> OutputLines(const std::string& output)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string bytes = output.substr(start, end - start);
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        lines.push_back(OutputLine(bytes));
        start = end + 1;
    }
    return lines;
}
