/* isolation_windows.cpp: runs in this process, with a filter that names an
 * applet's exception, ends the transcript with it and ends applet-run. */
#include "isolation.h"

#include "platform.h"

#include <stdio.h>

namespace {

// Looks the code up in the table; any other code is written as "exception 0x" with eight hex
// digits.
std::string ExceptionName(DWORD code)
{
    struct Name {
        DWORD code;
        const char* name;
    };
    static const Name names[] = {
        {EXCEPTION_ACCESS_VIOLATION, "EXCEPTION_ACCESS_VIOLATION (access violation)"},
        {EXCEPTION_INT_DIVIDE_BY_ZERO, "EXCEPTION_INT_DIVIDE_BY_ZERO (integer division by zero)"},
        {EXCEPTION_ILLEGAL_INSTRUCTION, "EXCEPTION_ILLEGAL_INSTRUCTION (illegal instruction)"},
        {EXCEPTION_STACK_OVERFLOW, "EXCEPTION_STACK_OVERFLOW (stack overflow)"},
        {EXCEPTION_PRIV_INSTRUCTION, "EXCEPTION_PRIV_INSTRUCTION (privileged instruction)"},
        {EXCEPTION_IN_PAGE_ERROR, "EXCEPTION_IN_PAGE_ERROR (page cannot be read)"},
        {EXCEPTION_DATATYPE_MISALIGNMENT, "EXCEPTION_DATATYPE_MISALIGNMENT (misaligned data)"},
        {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED (array bounds exceeded)"},
        {EXCEPTION_FLT_DIVIDE_BY_ZERO, "EXCEPTION_FLT_DIVIDE_BY_ZERO (floating-point division by zero)"},
        {EXCEPTION_INT_OVERFLOW, "EXCEPTION_INT_OVERFLOW (integer overflow)"},
        {EXCEPTION_BREAKPOINT, "EXCEPTION_BREAKPOINT (breakpoint)"},
    };
    for (const Name& name : names) {
        if (name.code == code)
            return name.name;
    }
    char text[48];
    snprintf(text, sizeof text, "exception 0x%08lx", static_cast<unsigned long>(code));
    return text;
}

// The filter runs inside the crashed process. It adds the crash line to the running transcript if
// there is one, and complains under the running request's label, or an empty label when there is
// no request.
LONG WINAPI Crashed(EXCEPTION_POINTERS* exception)
{
    const std::string name = ExceptionName(exception->ExceptionRecord->ExceptionCode);
    if (Transcript* transcript = RunningTranscript())
        transcript->Add("crashed: " + name);
    const RunRequest* request = RunningRequest();
    Complain(request != nullptr ? request->label : "", "the applet crashed: " + name);
    // Flushes stdout by hand, because TerminateProcess ends the process without flushing the C
    // runtime's buffers.
    fflush(stdout);
    /* Nothing of the crashed applet's runs again, not even its DLL's detach. */
    TerminateProcess(GetCurrentProcess(), RunCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

RunStatus RunIsolated(const Launcher& launcher, const RunRequest& request, Transcript& transcript)
{
    // The filter is installed on the first call only; every later run relies on it.
    static bool filtering = false;
    if (!filtering) {
        SetUnhandledExceptionFilter(Crashed);
        filtering = true;
    }
    // The run stays in this process, so a crash ends every run that would come after it.
    return RunOnce(launcher, request, transcript);
}
