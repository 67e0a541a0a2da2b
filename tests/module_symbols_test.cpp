/* module_symbols_test.cpp: what each built module exports and imports, read
 * from its dynamic symbol table with nm and its dynamic section with readelf. */
#include "tests/module_paths.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

/* The lines that command prints. */
std::vector<std::string> Output(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    char line[512];
    while (fgets(line, sizeof line, pipe) != nullptr)
        lines.emplace_back(line);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return lines;
}

/* The last word of every line that command prints: nm's symbol names. */
std::set<std::string> LastWords(const std::string& command)
{
    std::set<std::string> words;
    for (const std::string& line : Output(command)) {
        std::istringstream fields(line);
        std::string word, last;
        while (fields >> word)
            last = word;
        if (!last.empty())
            words.insert(last);
    }
    return words;
}

std::set<std::string> Exports(const char* module)
{
    return LastWords(std::string("nm -D --defined-only ") + module);
}

TEST(ModuleSymbols, TheLauncherExportsItsFourEntryPointsOnly)
{
    EXPECT_EQ(Exports(launcherModule),
              (std::set<std::string>{"GetPluginInfo", "OpenFilePlugin", "OpenPlugin", "SetStartupInfo"}));
}

TEST(ModuleSymbols, TheTestAppletExportsFarMainAndImportsNothing)
{
    EXPECT_EQ(Exports(testModule), std::set<std::string>{"FarMain"});
    EXPECT_TRUE(LastWords(std::string("nm -D --undefined-only ") + testModule).empty());
    for (const std::string& line : Output(std::string("readelf -d ") + testModule))
        EXPECT_EQ(line.find("(NEEDED)"), std::string::npos) << line;
}

} // namespace
