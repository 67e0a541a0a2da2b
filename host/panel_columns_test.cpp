/* panel_columns_test.cpp: the size column's kinds and units, the date's
 * compact form, names cut with a mark, and the mini status line. */
#include "host/panel_columns.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

namespace {

// C.UTF-8 and TZ=UTC, with tzset, pin the conversion of names and the local time the expected
// strings rely on.
class PanelColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        setlocale(LC_CTYPE, "C.UTF-8");
        setenv("TZ", "UTC", 1);
        tzset();
    }

    /* A file with its details read; change shows what else they say. */
    static PanelEntry File(const char* name, uintmax_t size, void (*change)(PanelDetails&) = nullptr)
    {
        PanelEntry entry;
        entry.name = name;
        auto details = std::make_shared<PanelDetails>();
        details->size = size;
        details->modified = 1797283200; /* 14.12.26 21:20 UTC */
        // Changes go through the writable pointer before it is stored, since the entry holds its
        // details as const.
        if (change != nullptr)
            change(*details);
        entry.details = details;
        return entry;
    }
};

TEST_F(PanelColumns, SizeFitsItsColumn)
{
    // 99999999 is eight digits and just fits the column. 100000000 needs a ninth and turns to K,
    // and 5 << 40 passes through K to M.
    const struct {
        uintmax_t bytes;
        const wchar_t* shown;
    } cases[] = {
        {0, L"0"},
        {99999999, L"99999999"},
        {100000000, L"97656K"},
        {uintmax_t{5} << 40, L"5242880M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PanelSizeText(File("f", c.bytes)), c.shown) << c.bytes;
    // A folder's details carry a size, yet the column still shows its kind.
    PanelEntry folder = File("d", 4096);
    folder.folder = true;
    EXPECT_EQ(PanelSizeText(folder), L"<DIR>");
    PanelEntry up = folder;
    up.name = "..";
    EXPECT_EQ(PanelSizeText(up), L"<UP>");
    PanelEntry dangling = File("l", 0, [](PanelDetails& d) { d.dangling = true; });
    dangling.link = true;
    EXPECT_EQ(PanelSizeText(dangling), L"<BROKEN>");
    // An entry with no details shows no size.
    PanelEntry unread;
    unread.name = "unread";
    EXPECT_EQ(PanelSizeText(unread), L"") << "no size before the details are read";
}

TEST_F(PanelColumns, DateAndNameFitEightyColumns)
{
    EXPECT_EQ(PanelDateText(1797283200), L"14.12.26 21:20");
    // The epoch must also fill exactly the date column.
    EXPECT_EQ(static_cast<int>(PanelDateText(0).size()), DateColumnCells);

    PanelEntry tool = File("a-rather-long-name-of-a-tool.sh", 10, [](PanelDetails& d) { d.executable = true; });
    // Twelve cells hold '*' and eleven name cells: ten characters and "…".
    EXPECT_EQ(PanelNameText(tool, 12), L"*a-rather-l…");
    EXPECT_EQ(PanelNameText(File("short", 1), 12), L" short");
    PanelEntry link = File("link", 5, [](PanelDetails& d) { d.target = "b"; });
    link.link = true;
    // Only the mark tells a link in the name column; its target appears in the info line alone.
    EXPECT_EQ(PanelNameText(link, 12), L"@link");
}

TEST_F(PanelColumns, InfoLineGivesFullNameSizeAndDate)
{
    // With room to spare, the size is given in full bytes rather than as 16K.
    EXPECT_EQ(PanelInfoText(File("test.so", 16384), 60), L"test.so  16384  14.12.26 21:20");
    /* A long name gives way to the size and date. */
    EXPECT_EQ(PanelInfoText(File("a-long-name-that-does-not-fit.txt", 5), 40),
              L"a-long-name-that-doe…  5  14.12.26 21:20");
    PanelEntry dangling = File("l", 0, [](PanelDetails& d) {
        d.dangling = true;
        d.target = "gone";
    });
    dangling.link = true;
    // A dangling link shows its target and "dangling link" in place of a size.
    EXPECT_EQ(PanelInfoText(dangling, 60), L"l -> gone  dangling link  14.12.26 21:20");
}

} // namespace
