/* panel_test.cpp: folder reading and order, path folding, cursor moves. */
#include "host/panel.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

/* A folder with two subfolders, two files and a link to a folder. */
class PanelFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/panel_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_EQ(mkdir((root + "/b").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/A").c_str(), 0700), 0);
        std::ofstream(root + "/c.txt") << "12345";
        std::ofstream(root + "/a.so");
        ASSERT_EQ(symlink("b", (root + "/link").c_str()), 0);
    }
    void TearDown() override
    {
        for (const char* name : {"/link", "/a.so", "/c.txt", "/A", "/b"})
            remove((root + name).c_str());
        rmdir(root.c_str());
    }
    std::string root;
    Panel panel;
    std::string error;
};

TEST_F(PanelFolder, ParentThenFoldersThenFilesWithSizes)
{
    ASSERT_TRUE(PanelRead(panel, root, "", &error)) << error;
    std::vector<std::string> names;
    for (const PanelEntry& e : panel.entries)
        names.push_back(e.folder ? e.name + "/" : e.name + ":" + std::to_string(e.size));
    EXPECT_EQ(names, (std::vector<std::string>{"../", "A/", "b/", "link/", "a.so:0", "c.txt:5"}));
    EXPECT_EQ(panel.cursor, 0);
    EXPECT_EQ(PanelPath(panel, panel.entries[5]), root + "/c.txt");
    EXPECT_EQ(PanelPath(panel, panel.entries[0]), FoldPath(root, ".."));
}

TEST_F(PanelFolder, SelectsTheNamedEntryAndKeepsThePanelOnFailure)
{
    ASSERT_TRUE(PanelRead(panel, root, "b", &error));
    EXPECT_EQ(panel.entries[panel.cursor].name, "b");
    EXPECT_FALSE(PanelRead(panel, root + "/none", "", &error));
    EXPECT_NE(error.find(root + "/none"), std::string::npos) << error;
    EXPECT_EQ(panel.folder, root);
    EXPECT_EQ(panel.entries[panel.cursor].name, "b");
}

TEST(PanelRoot, HasNoParentEntry)
{
    Panel panel;
    std::string error;
    ASSERT_TRUE(PanelRead(panel, "/", "", &error));
    ASSERT_FALSE(panel.entries.empty());
    EXPECT_NE(panel.entries[0].name, "..");
}

TEST(FoldPath, ResolvesDotsByName)
{
    const struct {
        const char* base;
        const char* path;
        const char* folded;
    } cases[] = {
        {"/a/b", "c", "/a/b/c"},       {"/a/b", "..", "/a"},       {"/a/b", "../../..", "/"},
        {"/a/b", "./c/./d/", "/a/b/c/d"}, {"/a/b", "/x//y/../z", "/x/z"}, {"/", "..", "/"},
        {"/a", "", "/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldPath(c.base, c.path), c.folded) << c.base << " + " << c.path;
}

TEST(PanelMove, KeysStayWithinTheEntriesAndScroll)
{
    Panel panel;
    for (int i = 0; i < 10; ++i)
        panel.entries.push_back({std::to_string(i), false, 0});
    const struct {
        PanelKey key;
        int cursor;
        int top;
    } steps[] = {
        {PanelKey::Up, 0, 0},       {PanelKey::Down, 1, 0},     {PanelKey::PageDown, 4, 1},
        {PanelKey::PageDown, 7, 4}, {PanelKey::PageDown, 9, 6}, {PanelKey::Down, 9, 6},
        {PanelKey::PageUp, 6, 6},   {PanelKey::First, 0, 0},    {PanelKey::Last, 9, 6},
    };
    for (const auto& step : steps) {
        PanelMove(panel, step.key, 4);
        EXPECT_EQ(panel.cursor, step.cursor);
        EXPECT_EQ(panel.top, step.top);
    }
    Panel empty;
    PanelMove(empty, PanelKey::Down, 4);
    EXPECT_EQ(empty.cursor, 0);
}

} // namespace
