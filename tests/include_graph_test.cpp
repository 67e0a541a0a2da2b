/* include_graph_test.cpp: the product's files depend on each other one way.
 * A unit is a file's folder and name without its extension (host/panel for
 * panel.h and panel.cpp); a unit depends on every unit whose header it
 * includes with quotes. The test fails on a cycle among units, which it
 * prints, and on a dependency that the layering forbids: the terminal never
 * reaches the drawing layer or the views, nor they the terminal, and no file
 * but the terminal's includes curses. */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/* The folders of the product; tests/ and bench/ may use any of them. */
const char* const ProductFolders[] = {"include", "platform", "launcher", "applets", "host", "runner"};

using Graph = std::map<std::string, std::set<std::string>>;

/* The file a line includes, "name" or <name> as delimiters says, or "" when
 * the line includes nothing so delimited. */
std::string IncludedName(const std::string& line, char open)
{
    const char close = open == '"' ? '"' : '>';
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != open)
        return "";
    const size_t end = line.find(close, i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::string UnitOf(const fs::path& file)
{
    return (file.parent_path() / file.stem()).lexically_normal().generic_string();
}

/* The file an include names, relative to the source folder: beside the
 * including file, under include/, or from the source folder itself. */
std::string Resolve(const fs::path& root, const fs::path& from, const std::string& name)
{
    for (const fs::path& base : {from.parent_path(), fs::path("include"), fs::path()}) {
        if (fs::exists(root / base / name))
            return (base / name).lexically_normal().generic_string();
    }
    return "";
}

/* The product's source files, relative to root, tests left out: a test
 * may use any unit. */
std::vector<fs::path> SourceFiles(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const char* folder : ProductFolders) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path file = fs::relative(entry.path(), root);
            const std::string extension = file.extension().string();
            if ((extension == ".h" || extension == ".c" || extension == ".cpp") &&
                !file.filename().string().ends_with("_test.cpp"))
                files.push_back(file);
        }
    }
    return files;
}

Graph ReadGraph(const fs::path& root)
{
    Graph graph;
    for (const fs::path& file : SourceFiles(root)) {
        const std::string unit = UnitOf(file);
        graph[unit];
        std::ifstream in(root / file);
        std::string line;
        while (std::getline(in, line)) {
            const std::string name = IncludedName(line, '"');
            if (name.empty())
                continue;
            const std::string target = Resolve(root, file, name);
            if (!target.empty() && UnitOf(target) != unit)
                graph[unit].insert(UnitOf(target));
        }
    }
    return graph;
}

/* A cycle through the graph, as its units in order, or nothing. */
std::vector<std::string> FindCycle(const Graph& graph)
{
    std::map<std::string, int> state; /* 1 on the path, 2 done */
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        const auto edges = graph.find(unit);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (state[next] == 1) {
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        }
        path.pop_back();
        state[unit] = 2;
        return false;
    };
    for (const auto& [unit, edges] : graph) {
        if (state[unit] == 0 && visit(unit))
            return cycle;
    }
    return {};
}

bool Reaches(const Graph& graph, const std::string& from, const std::string& to, std::set<std::string>& seen)
{
    if (from == to)
        return true;
    if (!seen.insert(from).second)
        return false;
    const auto edges = graph.find(from);
    if (edges == graph.end())
        return false;
    for (const std::string& next : edges->second) {
        if (Reaches(graph, next, to, seen))
            return true;
    }
    return false;
}

std::string Path(const std::vector<std::string>& units)
{
    std::string text;
    for (const std::string& unit : units)
        text += (text.empty() ? "" : " -> ") + unit;
    return text;
}

TEST(IncludeGraph, OnlyTheTerminalIncludesCurses)
{
    for (const fs::path& file : SourceFiles(SOURCE_FOLDER)) {
        std::ifstream in(fs::path(SOURCE_FOLDER) / file);
        std::string line;
        while (std::getline(in, line)) {
            const std::string name = IncludedName(line, '<');
            if (name == "term.h" || name.starts_with("curses") || name.starts_with("ncurses")) {
                EXPECT_EQ(file.generic_string(), "host/terminal.cpp") << line;
            }
        }
    }
}

TEST(IncludeGraph, HasNoCycle)
{
    const Graph graph = ReadGraph(SOURCE_FOLDER);
    ASSERT_GT(graph.count("host/main"), 0u) << "the host's sources are not where the test looks";
    ASSERT_GT(graph.at("host/main").count("host/main_screen"), 0u) << "the includes are not read";
    const std::vector<std::string> cycle = FindCycle(graph);
    EXPECT_TRUE(cycle.empty()) << "a cycle: " << Path(cycle);
}

TEST(IncludeGraph, FindsACycleAndTheWayItRuns)
{
    const Graph cyclic = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}};
    EXPECT_EQ(FindCycle(cyclic), (std::vector<std::string>{"b", "c", "b"}));
    const Graph layered = {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}};
    EXPECT_TRUE(FindCycle(layered).empty());
}

TEST(IncludeGraph, TheTerminalNeverReachesTheDrawingLayer)
{
    const Graph graph = ReadGraph(SOURCE_FOLDER);
    const struct {
        const char* from;
        const char* to;
    } forbidden[] = {
        {"host/terminal", "host/draw"},
        {"host/terminal", "host/views"},
        {"host/signals", "host/draw"},
        {"host/draw", "host/terminal"},
        {"host/views", "host/terminal"},
        {"host/main_view", "host/terminal"},
        {"host/panel_view", "host/terminal"},
        {"host/dialog_view", "host/terminal"},
        {"host/message_view", "host/terminal"},
    };
    for (const auto& f : forbidden) {
        std::set<std::string> seen;
        EXPECT_FALSE(Reaches(graph, f.from, f.to, seen)) << f.from << " reaches " << f.to;
    }
}

} // namespace
