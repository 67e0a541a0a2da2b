/* hostile_test.cpp: what a user can type or open that must not hurt the host.
 *
 * The real launcher.so is loaded as the host loads it and handed "run"
 * commands that name hostile files, over-long paths, huge and odd argument
 * lists. Every run must return -1, run the recording applet exactly when a
 * module may run (with exactly the arguments it should get), load nothing
 * where nothing may be loaded, and leave no module behind. The sanitized build
 * runs the same table, where LeakSanitizer finds any heap block left over. */
#include "fake_host.h"
#include "hostile_scene.h"
#include "loadable_segments.h"
#include "loaded_launcher.h"
#include "module_paths.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <link.h>

#include <map>
#include <string>
#include <vector>

namespace {

/* ---- What the dynamic linker holds ---------------------------------------- */

struct LinkerState {
    std::map<std::string, int> objects; /* loaded objects by name, with their number */
    unsigned long long adds = 0;        /* objects ever mapped into the process */
};

LinkerState Observe()
{
    LinkerState state;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* seen = static_cast<LinkerState*>(data);
            ++seen->objects[info->dlpi_name];
            seen->adds = info->dlpi_adds;
            return 0;
        },
        &state);
    return state;
}

/* ---- The table ------------------------------------------------------------ */

struct HostileCase {
    const char* name;
    HostileRun (*make)(Scene& scene);
};

HostileRun NothingRuns(std::string text, Loading loading, std::string panelName = "")
{
    return {std::move(text), std::move(panelName), false, {}, loading};
}

/* The command text that runs path, quoted, with the arguments. */
std::string RunText(const std::string& path, const std::string& arguments = "")
{
    return "\"" + path + "\"" + (arguments.empty() ? "" : " " + arguments);
}

HostileRun RunsAtPath(Scene& scene, size_t length)
{
    const std::string path = scene.PathOfLength(length);
    scene.CopyModule(path);
    return {path + " x", "", true, {path, "x"}, Loading::Something};
}

HostileRun LoadsNothingAtPath(Scene& scene, size_t length)
{
    const std::string path = scene.PathOfLength(length);
    scene.CopyModule(path);
    return NothingRuns(path + " x", Loading::Nothing);
}

/* A file that is no runnable module, run by name and offered from the panel. */
HostileRun RefusedFile(const std::string& path, Loading loading)
{
    return NothingRuns(RunText(path), loading, path);
}

const std::string elfHeader("\x7f" "ELF\x02\x01\x01", 7);

const HostileCase hostileCases[] = {
    {"MissingFile", [](Scene& s) { return RefusedFile(s.Folder() + "/missing.so", Loading::Nothing); }},
    {"Directory", [](Scene& s) { return RefusedFile(s.MakeFolder("folder.so"), Loading::Nothing); }},
    {"EmptyFile", [](Scene& s) { return RefusedFile(s.MakeFile("empty.so", ""), Loading::Nothing); }},
    {"TextFile",
     [](Scene& s) { return RefusedFile(s.MakeFile("text.so", "FarMain\nno module\n"), Loading::Nothing); }},
    {"RandomBytes",
     [](Scene& s) { return RefusedFile(s.MakeFile("random.so", RandomBytes(65536, 1)), Loading::Nothing); }},
    {"ElfHeaderThenRandomBytes",
     [](Scene& s) { return RefusedFile(s.MakeFile("broken.so", elfHeader + RandomBytes(65536, 2)), Loading::Nothing); }},
    {"ElfHeaderOfAModuleThenNothing",
     [](Scene& s) {
         return RefusedFile(s.MakeFile("header.so", ReadBytes(probeModule, sizeof(ElfW(Ehdr)))), Loading::Nothing);
     }},
    {"First1000BytesOfAModule",
     [](Scene& s) { return RefusedFile(s.MakeFile("cut.so", ReadBytes(probeModule, 1000)), Loading::Nothing); }},
    {"OverlappingSegments",
     [](Scene& s) {
         const std::string bytes = WithSegmentsChanged(ReadBytes(probeModule, 1 << 24), SegmentChange::Overlapping);
         return RefusedFile(s.MakeFile("overlapping.so", bytes), Loading::Nothing);
     }},
    {"SegmentsOutOfOrder",
     [](Scene& s) {
         const std::string bytes = WithSegmentsChanged(ReadBytes(probeModule, 1 << 24), SegmentChange::OutOfOrder);
         return RefusedFile(s.MakeFile("out_of_order.so", bytes), Loading::Nothing);
     }},
    {"NamedPipe", [](Scene& s) { return RefusedFile(s.MakeFifo("pipe.so"), Loading::Nothing); }},
    {"Socket", [](Scene& s) { return RefusedFile(s.MakeSocket("socket.so"), Loading::Nothing); }},
    {"Device", [](Scene&) { return RefusedFile("/dev/zero", Loading::Nothing); }},
    {"UnboundSymbol", [](Scene&) { return RefusedFile(UNBOUND_PATH, Loading::Any); }},
    {"NoFarMain", [](Scene&) { return RefusedFile(noEntryModule, Loading::Something); }},
    {"NoFarMainButADependencyHasOne", [](Scene&) { return RefusedFile(borrowedEntryModule, Loading::Something); }},
    {"FullPath258", [](Scene& s) { return RunsAtPath(s, 258); }},
    {"FullPath259", [](Scene& s) { return RunsAtPath(s, 259); }},
    {"FullPath260", [](Scene& s) { return LoadsNothingAtPath(s, 260); }},
    {"FullPath4096", [](Scene& s) { return LoadsNothingAtPath(s, 4096); }},
    {"RelativeNameOfFullPath259",
     [](Scene& s) {
         const std::string path = s.PathOfLength(259);
         s.CopyModule(path);
         s.EnterFolderOf(path);
         return HostileRun{path.substr(path.rfind('/') + 1), "", true, {path}, Loading::Something};
     }},
    {"RelativeNameOfFullPath260",
     [](Scene& s) {
         const std::string path = s.PathOfLength(260);
         s.CopyModule(path);
         s.EnterFolderOf(path);
         return NothingRuns(path.substr(path.rfind('/') + 1), Loading::Nothing);
     }},
    {"OneMebibyteOf100000Arguments", [](Scene&) { return HugeCommand(probeModule, 1 << 20, 100000); }},
    {"EveryByteFrom1To255", [](Scene&) { return EveryByteCommand(probeModule); }},
    {"EmptyQuotedName", [](Scene&) { return NothingRuns("\"\"", Loading::Nothing); }},
    {"LoneQuoteName", [](Scene&) { return NothingRuns("\"", Loading::Nothing); }},
    {"ThreeQuotesName", [](Scene&) { return NothingRuns("\"\"\"", Loading::Nothing); }},
    {"QuotesOnly", [](Scene&) { return NothingRuns("\"\"\"\"\"\"\"\" \"\" \"", Loading::Nothing); }},
};

/* Names the case in a failure's report. */
void PrintTo(const HostileCase& hostileCase, std::ostream* out) { *out << hostileCase.name; }

class Hostile : public testing::TestWithParam<HostileCase> {
protected:
    static void SetUpTestSuite() { launcher = new LoadedLauncher; }
    static void TearDownTestSuite()
    {
        delete launcher;
        launcher = nullptr;
    }
    static LoadedLauncher* launcher;
};

LoadedLauncher* Hostile::launcher;

/* Runs text (or offers name from the panel when fromPanel) and checks what
 * the run did against expected. */
void CheckRun(const LoadedLauncher& launcher, const HostileRun& expected, bool fromPanel)
{
    FakeHost host;
    launcher.SetStartupInfo(&host.info);
    const LinkerState before = Observe();

    const intptr_t result = fromPanel ? launcher.OpenFilePlugin(expected.panelName.c_str(), nullptr, 0)
                                      : launcher.OpenPlugin(0, expected.text.c_str());

    const LinkerState after = Observe();
    EXPECT_EQ(after.objects, before.objects) << "a module stayed loaded";
    if (expected.loading == Loading::Nothing) {
        EXPECT_EQ(after.adds, before.adds) << "a module was loaded";
    } else if (expected.loading == Loading::Something) {
        EXPECT_GT(after.adds, before.adds) << "no module was loaded";
    }
    EXPECT_TRUE(host.dialogs.empty());

    if (fromPanel)
        EXPECT_EQ(result, expected.runs ? PluginAppletRan : PluginNoPanel);
    else
        EXPECT_EQ(result, PluginNoPanel);
    if (!expected.runs) {
        EXPECT_TRUE(host.messages.empty()) << "something was called";
        return;
    }
    ASSERT_EQ(host.messages.size(), 1u);
    const MessageCall& message = host.messages[0];
    ASSERT_EQ(static_cast<size_t>(message.lineCount), expected.arguments.size());
    for (size_t k = 0; k < expected.arguments.size(); ++k)
        ASSERT_EQ(message.texts[k], expected.arguments[k]) << "argument " << k;
}

TEST_P(Hostile, RunsOnlyWhatMayRunAndLeavesNothingBehind)
{
    ASSERT_TRUE(launcher->Loaded());
    Scene scene;
    const HostileRun run = GetParam().make(scene);
    {
        SCOPED_TRACE("run command");
        CheckRun(*launcher, run, false);
    }
    if (!run.panelName.empty()) {
        SCOPED_TRACE("offered from the panel");
        CheckRun(*launcher, run, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Hostile, testing::ValuesIn(hostileCases),
                         [](const testing::TestParamInfo<HostileCase>& param) { return std::string(param.param.name); });

} // namespace
