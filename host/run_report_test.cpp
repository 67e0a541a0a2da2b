/* run_report_test.cpp: a run's output as screen lines, and the status line
 * of each way a run ends. */
#include "host/run_report.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <signal.h>

#include <string>
#include <vector>

namespace {

class RunReport : public ::testing::Test {
protected:
    // OutputLines decodes through LocaleToWide, so the UTF-8 case needs a UTF-8 locale; TearDown
    // puts the C locale back for whatever runs next.
    void SetUp() override { setlocale(LC_ALL, "C.UTF-8"); }
    void TearDown() override { setlocale(LC_ALL, "C"); }
};

TEST_F(RunReport, OutputLinesDecodeEachLineAsItCameAndShowControlBytes)
{
    // The code page 866 bytes are not valid UTF-8 and hold no literal U+FFFD bytes, so OutputLine
    // falls back to Cp866TextToVisible. In the tab case "a" leaves the line at 1 character, so 7
    // spaces reach column 8. A trailing newline adds no empty last line, because the loop stops at
    // the output's end.
    const struct {
        const char* name;
        std::string output;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"lines, the last without its end", "one\ntwo\r\nthree", {L"one", L"two", L"three"}},
        {"UTF-8", "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n", {L"привет"}},
        /* The same word in code page 866, which is no valid UTF-8. */
        {"code page 866", "\xaf\xe0\xa8\xa2\xa5\xe2\n", {L"привет"}},
        {"tabs to the next eighth column", "a\tb\n\tc\n", {L"a       b", L"        c"}},
        {"control bytes as a console shows them", std::string("x\x01y\x1b[0m\n"), {L"x☺y←[0m"}},
        {"empty lines kept", "a\n\nb\n", {L"a", L"", L"b"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputLines(c.output), c.lines) << c.name;
}

TEST_F(RunReport, StatusNamesTheModuleAndHowItsRunEnded)
{
    // Builds an outcome from only the fields RunEndStatus reads; output matters just for
    // LinkerFailed.
    const auto outcome = [](RunEnd end, int code, int threads = 0, bool processes = false, std::string output = "") {
        RunOutcome o;
        o.end = end;
        o.code = code;
        o.threadsLeft = threads;
        o.processesLeft = processes;
        o.output = std::move(output);
        return o;
    };
    // The SIGSEGV description comes from strsignal, so it follows the C library's wording. The
    // linker case keeps only the line holding "ld.so", and Sentence adds its period after the "!".
    const struct {
        RunOutcome outcome;
        std::wstring status;
    } cases[] = {
        {outcome(RunEnd::Returned, 0), L""},
        {outcome(RunEnd::Crashed, SIGSEGV), L"a.so crashed: SIGSEGV (Segmentation fault)."},
        {outcome(RunEnd::Crashed, SIGINT), L"a.so was stopped: Ctrl-C."},
        {outcome(RunEnd::Exited, 5), L"a.so ended its process: exit status 5."},
        {outcome(RunEnd::Returned, 0, 2), L"a.so left 2 threads running: stopped when its run ended."},
        {outcome(RunEnd::Returned, 0, 1, true),
         L"a.so left a thread and a process running: stopped when its run ended."},
        {outcome(RunEnd::LinkerFailed, 127, 0, false, "text\nInconsistency detected by ld.so: x.h: 8: f: Assertion failed!\n"),
         L"Nothing ran from a.so: the dynamic linker failed: Inconsistency detected by ld.so: x.h: 8: f: Assertion "
         L"failed!."},
        {outcome(RunEnd::Cut, 0), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunEndStatus(L"a.so", c.outcome), c.status);
}

} // namespace
