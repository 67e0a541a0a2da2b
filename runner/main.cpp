/* main.cpp: applet-run, a host without a terminal for an applet's tests. It
 * loads the launcher, sends it one run as a host does (a command, or a file
 * opened from a panel) or every case of a case file, answers each showing
 * from a script, writes the transcript on standard output and ends with a
 * status that tells what went wrong (exit_status.h). */
#include "case_file.h"
#include "cp866.h"
#include "diff.h"
#include "exit_status.h"
#include "files.h"
#include "isolation.h"
#include "loader.h"
#include "module_probe.h"
#include "script.h"
#include "session.h"

#include <stdio.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <string>
#include <vector>

namespace {

// Printed on standard output for --help, and on standard error before a wrong-use message.
constexpr char Usage[] =
    "usage: applet-run [OPTIONS] COMMAND         one run of \"run COMMAND\"\n"
    "       applet-run [OPTIONS] --open FILE     FILE opened from a panel\n"
    "       applet-run [OPTIONS] --cases FILE    every case of a case file\n"
    "  --plugin PATH      the launcher module (default: beside applet-run)\n"
    "  --script FILE      the answers to the showings, in order\n"
    "  -a, --answer LINE  one more script line (after --script's)\n"
    "  --expect FILE      compare the transcript with FILE; a unified diff when they differ\n"
    "  --applet NAME      what {applet} stands for in COMMAND, --open and case files\n"
    "  --help, --version\n";

// Each valued option keeps its last value; -a and --answer accumulate in order.
struct Options {
    std::string plugin;
    std::string script;
    std::vector<std::string> answers;
    std::string expect;
    std::string applet;
    // Tells an absent --applet from one given an empty value, which still satisfies {applet}.
    bool haveApplet = false;
    std::string open;
    std::string cases;
    // Every positional argument; more than one is refused once parsing ends.
    std::vector<std::string> commands;
};

/* One run to make, with what its transcript is compared with. */
struct Planned {
    RunRequest request;
    std::string name;                   /* the case's name; empty for a single run */
    // False unless an expected transcript was read, since Planned is value-initialized.
    bool expects;
    std::vector<ExpectedLine> expected;
    std::string expectedName;           /* for the diff's first line */
};

// Reports what on standard error with no label and returns the wrong-use status.
int WrongUse(const std::string& what)
{
    Complain("", what);
    return RunWrongUse;
}

/* Reads the options; false with *error for a wrong use. */
bool ParseOptions(const std::vector<std::string>& arguments, Options* options, std::string* error, bool* done,
                  int* status)
{
    struct Valued {
        const char* name;
        std::string* value;
    };
    // Maps each valued option to the field it fills, so one lookup loop serves all six.
    const Valued valued[] = {{"--plugin", &options->plugin}, {"--script", &options->script},
                             {"--expect", &options->expect}, {"--applet", &options->applet},
                             {"--open", &options->open},     {"--cases", &options->cases}};
    bool optionsEnd = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // A bare "-", an empty argument and everything after "--" are positional, so a command
        // starting with a dash must follow "--".
        if (optionsEnd || argument.empty() || argument[0] != '-' || argument == "-") {
            options->commands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        // Stops parsing at once with status passed; arguments after it are not examined.
        if (argument == "--help" || argument == "--version") {
            if (argument == "--help")
                fputs(Usage, stdout);
            else
                printf("applet-run (%s) %s\n", RUNNER_PACKAGE, RUNNER_VERSION);
            *done = true;
            *status = RunPassed;
            return true;
        }
        std::string value;
        bool hasValue = false;
        const size_t equals = argument.find('=');
        // Only long options take the --name=value form; -a=x stays whole and is reported as an
        // unknown option.
        if (argument.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
            hasValue = true;
        }
        std::string* target = nullptr;
        for (const Valued& option : valued) {
            if (argument == option.name)
                target = option.value;
        }
        const bool answer = argument == "-a" || argument == "--answer";
        if (target == nullptr && !answer) {
            *error = "unknown option " + argument;
            return false;
        }
        // Without =value the next argument is taken as the value even when it starts with a dash,
        // so --answer --x works.
        if (!hasValue) {
            if (i + 1 == arguments.size()) {
                *error = argument + " needs a value";
                return false;
            }
            value = arguments[++i];
        }
        if (answer)
            options->answers.push_back(value);
        else
            *target = value;
        // Set for any value, the empty one included, so CommandOf accepts {applet} after
        // --applet=.
        if (argument == "--applet")
            options->haveApplet = true;
    }
    // Exactly one mode is required, and an empty --open or --cases value counts as absent;
    // applet-run a b leaves two commands and gets the quoting hint instead.
    const int modes = static_cast<int>(!options->commands.empty()) + static_cast<int>(!options->open.empty()) +
                      static_cast<int>(!options->cases.empty());
    if (modes != 1 || options->commands.size() > 1) {
        *error = options->commands.size() > 1 ? "one COMMAND, quoted as one argument: applet-run 'test.so a b'"
                                              : "expected one of COMMAND, --open FILE or --cases FILE";
        return false;
    }
    const bool ownAnswers = !options->script.empty() || !options->answers.empty() || !options->expect.empty();
    // A case file carries its own scripts and expected transcripts, so these options are refused
    // alongside it.
    if (!options->cases.empty() && ownAnswers) {
        *error = "--script, --answer and --expect go with a COMMAND or --open; a case file holds its own";
        return false;
    }
    return true;
}

/* {applet} replaced, and the text made code page 866 as a host hands it on. */
bool CommandOf(const std::string& written, const Options& options, std::string* command, std::string* error)
{
    std::string text = written;
    const std::string mark = "{applet}";
    // The search resumes after the inserted name, so a name containing {applet} is not expanded
    // again; {applet} {applet} with --applet x becomes x x.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + options.applet.size())) {
        // Checked only when a mark is found, so a command without {applet} needs no --applet.
        if (!options.haveApplet) {
            *error = "{applet} in \"" + written + "\", but no --applet NAME";
            return false;
        }
        text.replace(at, mark.size(), options.applet);
    }
    // A false return is reported as text that is not UTF-8 or that code page 866 cannot hold.
    if (!Utf8TextToCp866(text, command)) {
        *error = "\"" + written + "\" is not UTF-8 text that code page 866 holds";
        return false;
    }
    return true;
}

bool Expected(const std::vector<std::string>& lines, const std::string& name, Planned* planned, std::string* error)
{
    // Set before parsing; on failure the caller stops at the error anyway.
    planned->expects = true;
    planned->expectedName = name;
    if (ExpectedLinesOf(lines, &planned->expected, error))
        return true;
    *error = name + ": " + *error;
    return false;
}

bool ExpectedFromFile(const std::string& path, Planned* planned, std::string* error)
{
    std::string text;
    if (!ReadTextFile(path, &text, error)) {
        *error = "cannot read the expected transcript " + path + ": " + *error;
        return false;
    }
    std::vector<std::string> lines;
    // Splitting with the script splitter drops each CR before a line feed, and a final line feed
    // adds no empty line.
    for (const ScriptLine& line : ScriptLinesOf(text, path))
        lines.push_back(line.text);
    return Expected(lines, path, planned, error);
}

/* The runs that the options ask for; false with *error for a wrong use. */
bool Plan(const Options& options, std::vector<Planned>* plan, std::string* error)
{
    if (options.cases.empty()) {
        std::vector<ScriptLine> lines;
        if (!options.script.empty()) {
            std::string text;
            if (!ReadTextFile(options.script, &text, error)) {
                *error = "cannot read the script " + options.script + ": " + *error;
                return false;
            }
            lines = ScriptLinesOf(text, options.script);
        }
        // --answer lines follow the script's, each filed under "--answer" with its position from
        // 1, so an error reads --answer:2: ...
        for (size_t k = 0; k < options.answers.size(); ++k)
            lines.push_back({"--answer", static_cast<int>(k + 1), options.answers[k]});
        Planned planned{};
        planned.request.open = !options.open.empty();
        // commands[0] exists here: ParseOptions accepted exactly one mode, and with neither
        // --cases nor --open it is the command.
        planned.request.written = planned.request.open ? options.open : options.commands[0];
        // ParseScript's messages already carry file:line, so they pass through unchanged.
        if (!ParseScript(lines, &planned.request.showings, error) ||
            !CommandOf(planned.request.written, options, &planned.request.command, error))
            return false;
        if (!options.expect.empty() && !ExpectedFromFile(options.expect, &planned, error))
            return false;
        plan->push_back(std::move(planned));
        return true;
    }
    std::string text;
    if (!ReadTextFile(options.cases, &text, error)) {
        *error = "cannot read the case file " + options.cases + ": " + *error;
        return false;
    }
    std::vector<Case> cases;
    if (!ParseCases(text, options.cases, &cases, error))
        return false;
    for (const Case& c : cases) {
        Planned planned{};
        planned.name = c.name;
        planned.request.open = c.open;
        planned.request.written = c.command;
        // Prefixes this case's complaints, as in case NAME: ...
        planned.request.label = "case " + c.name + ": ";
        // A case's script lines keep their positions in the case file, so ParseScript's errors
        // already name the line.
        if (!ParseScript(c.script, &planned.request.showings, error))
            return false;
        if (!CommandOf(c.command, options, &planned.request.command, error)) {
            *error = c.where + ": " + *error;
            return false;
        }
        // An expect FILE takes precedence over an inline block; with neither, the case's
        // transcript is not compared.
        if (!c.expectFile.empty() ? !ExpectedFromFile(c.expectFile, &planned, error)
                                  : c.expects && !Expected(c.expected, options.cases + ": case " + c.name, &planned,
                                                           error))
            return false;
        plan->push_back(std::move(planned));
    }
    return true;
}

int Main(const std::vector<std::string>& arguments)
{
    Options options;
    std::string error;
    bool done = false;
    int status = RunPassed;
    if (!ParseOptions(arguments, &options, &error, &done, &status)) {
        // Usage comes first so the specific complaint is the last line on standard error.
        fputs(Usage, stderr);
        return WrongUse(error);
    }
    if (done)
        return status;
    std::vector<Planned> plan;
    if (!Plan(options, &plan, &error))
        return WrongUse(error);

    // Set before anything is loaded, in the order a host follows before calling a plug-in.
    UseModuleCodePage();
    const std::string plugin = options.plugin.empty() ? DefaultLauncherPath() : options.plugin;
    Launcher launcher{};
    if (!LoadLauncher(plugin, &launcher, &error)) {
        // Probed only after a failure; when the file is missing or built for another architecture
        // the probe's reason replaces the loader's message.
        const ModuleProbe probe = ProbeModule(plugin.c_str());
        if (probe.kind == ModuleKind::OtherArchitecture || probe.kind == ModuleKind::Missing)
            error = probe.reason;
        Complain("", "cannot load the launcher " + plugin + ": " + error);
        return RunNoLauncher;
    }
    StartLauncher(launcher);

    for (const Planned& planned : plan) {
        if (!planned.name.empty()) {
            // Cases are announced on standard output, flushed so the header precedes what the run
            // writes.
            printf("case %s\n", planned.name.c_str());
            fflush(stdout);
        }
        // Starts with no lines; the lines it gathers during the run are the diff's second side.
        Transcript transcript{{}, stdout};
        RunStatus outcome = RunIsolated(launcher, planned.request, transcript);
        if (planned.expects) {
            const std::string diff =
                UnifiedDiff(planned.expected, transcript.lines, planned.expectedName, "transcript");
            // An empty diff means the lines match; otherwise the diff goes to standard error,
            // leaving standard output to the transcript.
            if (!diff.empty()) {
                fputs(diff.c_str(), stderr);
                Complain(planned.request.label, "the transcript differs from " + planned.expectedName);
                // A differing transcript only downgrades a passed run; a failed run keeps its own
                // status.
                if (outcome == RunPassed)
                    outcome = RunDiffers;
            }
        }
        // The first non-passing outcome becomes the exit status, while later cases still run.
        if (status == RunPassed)
            status = outcome;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    /* The transcript's lines end in a line feed on every system, so that one
     * expected file serves them all. */
    _setmode(_fileno(stdout), _O_BINARY);
    // Standard error is binary too, so the unified diff written there also ends lines in a lone
    // line feed.
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    return Main(ProgramArguments(argc, argv));
}
