/* panel_test.cpp: folder reading and order, details read only for what is
 * shown, links and marks, re-reading, a removed folder, path folding,
 * cursor moves. */
#include "host/panel.h"
#include "host/panel_columns.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

/* A folder with two subfolders, two files (one executable), a link to a
 * folder and a dangling link. */
class PanelFolder : public ::testing::Test {
protected:
    // "b" and "A" are folders whose order depends on case folding. c.txt holds 5 bytes, a.so is
    // empty but executable, "link" points to the sibling folder b, and "dangling" points to a name
    // that does not exist.
    void SetUp() override
    {
        ASSERT_EQ(mkdir((root + "/b").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/A").c_str(), 0700), 0);
        std::ofstream(root + "/c.txt") << "12345";
        std::ofstream(root + "/a.so");
        ASSERT_EQ(chmod((root + "/a.so").c_str(), 0755), 0);
        ASSERT_EQ(symlink("b", (root + "/link").c_str()), 0);
        ASSERT_EQ(symlink("missing-target-of-some-length", (root + "/dangling").c_str()), 0);
    }

    // folder is declared before root because members are initialized in declaration order and root
    // reads folder.Text().
    const TempFolder folder{"panel_test"};
    const std::string root = folder.Text();
    Panel panel;
    std::string error;
};

/* Each entry as name, "/" for a folder, then its mark and size column. */
std::vector<std::string> Shown(const Panel& panel)
{
    // Each size text is narrowed one wchar_t per char, which holds for the ASCII size texts used
    // here.
    std::vector<std::string> shown;
    for (const PanelEntry& e : panel.entries) {
        const std::wstring size = PanelSizeText(e);
        shown.push_back(e.name + (e.folder ? "/" : "") + " " + static_cast<char>(PanelMark(e)) +
                        std::string(size.begin(), size.end()));
    }
    return shown;
}

TEST_F(PanelFolder, ParentThenFoldersThenFilesWithMarksAndSizes)
{
    ASSERT_TRUE(PanelRead(panel, root, "", &error)) << error;
    for (const PanelEntry& e : panel.entries)
        EXPECT_EQ(e.details, nullptr) << e.name << ": details wait until the entry is shown";
    // Before details are read, EntryOf has already followed "link" to a folder. a.so cannot show
    // '*' yet and "dangling" still shows '@'. A sorts before b when case is ignored.
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"../  <UP>", "A/  <DIR>", "b/  <DIR>", "link/ @<DIR>", "a.so  ",
                                                      "c.txt  ", "dangling @"}));
    // With top 0 and 3 rows, only entries 0 to 2 are read, and the cursor at 0 falls among them.
    PanelReadDetails(panel, 3);
    EXPECT_NE(panel.entries[2].details, nullptr);
    EXPECT_EQ(panel.entries[3].details, nullptr) << "below the rows shown";
    PanelReadDetails(panel, 10);
    // Ten rows cover all seven entries, so every mark and size is now known.
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"../  <UP>", "A/  <DIR>", "b/  <DIR>", "link/ @<DIR>",
                                                      "a.so *0", "c.txt  5", "dangling !<BROKEN>"}));
    ASSERT_NE(panel.entries[6].details, nullptr);
    EXPECT_EQ(panel.entries[6].details->target, "missing-target-of-some-length");
    EXPECT_EQ(panel.cursor, 0);
    EXPECT_EQ(PanelPath(panel, panel.entries[5]), root + "/c.txt");
    // The ".." entry's path folds to the parent of root.
    EXPECT_EQ(PanelPath(panel, panel.entries[0]), FoldPath(root, ".."));
}

/* Names alike in their first eight bytes, in case only or in full, and
 * names that end within them: the order is still by name without case, then
 * by bytes. */
TEST(PanelOrder, NamesThatShareTheirFirstEightBytes)
{
    const TempFolder folder("panel_order");
    const std::string root = folder.Text();
    // Most of these names are equal in their first eight bytes, so the sort keys tie and
    // ComesFirst decides.
    const std::vector<std::string> files = {"prefix12b", "PREFIX12a", "prefix12", "Prefix12a", "prefix1",
                                            "prefix12A", "p", "P", "prefix12_", "prefix123"};
    for (const std::string& name : files)
        std::ofstream(root + "/" + name);
    ASSERT_EQ(mkdir((root + "/PREFIX12z").c_str(), 0700), 0);
    Panel panel;
    std::string error;
    // select is matched by exact bytes, so the cursor lands on "prefix12A" and not on another
    // spelling.
    ASSERT_TRUE(PanelRead(panel, root, "prefix12A", &error)) << error;
    std::vector<std::string> names;
    for (const PanelEntry& e : panel.entries)
        names.push_back(e.name);
    // "prefix1" has a NUL in its key and comes first. "prefix123" comes before "prefix12_" because
    // '3' is below '_', and "prefix12_" comes before the "a" names because 'a', folded from 'A',
    // is above '_'. Ties without case fall back to bytes, so "P" precedes "p" and "PREFIX12a"
    // precedes "Prefix12a".
    EXPECT_EQ(names, (std::vector<std::string>{"..", "PREFIX12z", "P", "p", "prefix1", "prefix12", "prefix123",
                                               "prefix12_", "PREFIX12a", "Prefix12a", "prefix12A",
                                               "prefix12b"}));
    EXPECT_EQ(panel.entries[static_cast<size_t>(panel.cursor)].name, "prefix12A");
}

TEST_F(PanelFolder, SelectsTheNamedEntryAndKeepsThePanelOnFailure)
{
    ASSERT_TRUE(PanelRead(panel, root, "b", &error));
    EXPECT_EQ(panel.entries[panel.cursor].name, "b");
    // A folder that cannot be opened leaves the folder, the entries and the cursor as they were.
    EXPECT_FALSE(PanelRead(panel, root + "/none", "", &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(panel.folder, root);
    EXPECT_EQ(panel.entries[panel.cursor].name, "b");
}

TEST_F(PanelFolder, RereadKeepsTheCursorOnItsNameOrItsPlace)
{
    ASSERT_TRUE(PanelRead(panel, root, "c.txt", &error));
    std::ofstream(root + "/new");
    ASSERT_TRUE(PanelReread(panel, &error)) << error;
    // "new" sorts last, after every other file, so c.txt keeps both its name and its index.
    EXPECT_EQ(panel.entries[panel.cursor].name, "c.txt");
    EXPECT_EQ(panel.entries.back().name, "new") << "a new file appears";
    remove((root + "/c.txt").c_str());
    const int place = panel.cursor;
    ASSERT_TRUE(PanelReread(panel, &error));
    // With c.txt gone, the cursor keeps index 5, and "dangling" has moved up into that place.
    EXPECT_EQ(panel.cursor, place) << "its name is gone: the same place";
    EXPECT_EQ(panel.entries[panel.cursor].name, "dangling");
}

TEST_F(PanelFolder, ARemovedFolderLeadsToTheNearestExistingParent)
{
    ASSERT_EQ(mkdir((root + "/A/x").c_str(), 0700), 0);
    ASSERT_TRUE(PanelRead(panel, root + "/A/x", "", &error));
    EXPECT_FALSE(PanelFolderGone(panel));
    ASSERT_EQ(rmdir((root + "/A/x").c_str()), 0);
    ASSERT_EQ(rmdir((root + "/A").c_str()), 0);
    EXPECT_TRUE(PanelFolderGone(panel));
    // NearestExistingFolder climbs by folding "..": from A/x to A, then to root, which exists.
    EXPECT_EQ(NearestExistingFolder(panel.folder), root);
    // c.txt exists but is not a folder, so the climb goes on past it.
    EXPECT_EQ(NearestExistingFolder(root + "/c.txt/y"), root) << "a file is no folder";
    EXPECT_EQ(NearestExistingFolder("/"), "/");
}

TEST(PanelRoot, HasNoParentEntry)
{
    Panel panel;
    std::string error;
    // PanelRead adds ".." only for folders other than "/".
    ASSERT_TRUE(PanelRead(panel, "/", "", &error));
    ASSERT_FALSE(panel.entries.empty());
    EXPECT_NE(panel.entries[0].name, "..");
}

TEST(FoldPath, ResolvesDotsByName)
{
    // An absolute path replaces the base, ".." at "/" stays at "/", and trailing slashes are
    // dropped.
    const struct {
        const char* base;
        const char* path;
        const char* folded;
    } cases[] = {
        {"/a/b", "c", "/a/b/c"},       {"/a/b", "..", "/a"},       {"/a/b", "../../..", "/"},
        {"/a/b", "./c/./d/", "/a/b/c/d"}, {"/a/b", "/x//y/../z", "/x/z"}, {"/", "..", "/"},
        {"/a", "", "/a"},             {"/a/b/", "c/", "/a/b/c"},  {"/", "", "/"},
        {"/", "a/..", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldPath(c.base, c.path), c.folded) << c.base << " + " << c.path;
}

TEST(PanelMove, KeysStayWithinTheEntriesAndScroll)
{
    Panel panel;
    for (int i = 0; i < 10; ++i) {
        panel.entries.push_back({});
        panel.entries.back().name = std::to_string(i);
    }
    // With 4 rows a page is 3 entries, and top can reach at most 10 - 4 = 6. The third PageDown
    // asks for 10, which is clamped to 9. PageUp from 9 reaches 6, which is still at or below top
    // 6, so top stays put.
    const struct {
        PanelStep key;
        int cursor;
        int top;
    } steps[] = {
        {PanelStep::Up, 0, 0},       {PanelStep::Down, 1, 0},     {PanelStep::PageDown, 4, 1},
        {PanelStep::PageDown, 7, 4}, {PanelStep::PageDown, 9, 6}, {PanelStep::Down, 9, 6},
        {PanelStep::PageUp, 6, 6},   {PanelStep::First, 0, 0},    {PanelStep::Last, 9, 6},
    };
    for (const auto& step : steps) {
        PanelMove(panel, step.key, 4);
        EXPECT_EQ(panel.cursor, step.cursor);
        EXPECT_EQ(panel.top, step.top);
    }
    Panel empty;
    // With no entries, last is -1. The cursor is clamped to -1 and then raised to 0, and top stays
    // 0.
    PanelMove(empty, PanelStep::Down, 4);
    EXPECT_EQ(empty.cursor, 0);
}

} // namespace
