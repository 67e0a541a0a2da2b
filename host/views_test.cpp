/* views_test.cpp: each view drawn whole on a screen in memory and compared,
 * cell by cell and style by style, with an expected screen in
 * tests/screens/: the main screen (panel, status line, command line, key
 * bar), a dialog, a message with its buttons and the help, at 80×25, at the smallest size
 * each allows (and one cell less), and at 200×60.
 *
 * An expected screen is a text file: a line with the size and the cursor,
 * the screen's rows as text, then the same rows with one letter per cell
 * for its style (see StyleLetters). After a change to a view, look at the
 * new screens and take them with
 *
 *     REGENERATE_SCREENS=1 build/plain/tests/host_views_test
 *
 * which writes every file anew; git diff then shows what changed. */
#include "host/views.h"
#include "host/host_state.h"
#include "host/key_tables.h"
#include "host/run_report.h"
#include "host/text.h"
#include "tests/dialog_test_items.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/* One letter per Style, in the enum's order. */
constexpr char StyleLetters[] = "pfcdFesakK";
static_assert(sizeof StyleLetters - 1 == StyleCount, "one letter for every style");

std::string ScreenText(const Screen& screen)
{
    std::ostringstream text;
    text << screen.size.columns << "x" << screen.size.lines << ", cursor ";
    if (screen.cursorY >= 0)
        text << "at row " << screen.cursorY << " column " << screen.cursorX << "\n";
    else
        text << "hidden\n";
    for (int y = 0; y < screen.size.lines; ++y) {
        std::wstring row;
        for (int x = 0; x < screen.size.columns; ++x) {
            if (CellAt(screen, y, x).character != WideTail)
                row.push_back(CellAt(screen, y, x).character);
        }
        row.erase(row.find_last_not_of(L' ') + 1);
        text << WideToLocale(row) << "\n";
    }
    text << "styles:\n";
    for (int y = 0; y < screen.size.lines; ++y) {
        for (int x = 0; x < screen.size.columns; ++x)
            text << StyleLetters[static_cast<int>(CellAt(screen, y, x).style)];
        text << "\n";
    }
    return text.str();
}

/* Compares screen with tests/screens/NAME.txt, or writes the file anew
 * when REGENERATE_SCREENS is set. */
void ExpectScreen(const std::string& name, const Screen& screen)
{
    const std::string path = std::string(SCREENS_FOLDER) + "/" + name + ".txt";
    const std::string shown = ScreenText(screen);
    if (getenv("REGENERATE_SCREENS") != nullptr) {
        std::ofstream(path, std::ios::binary) << shown;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << path << " is missing; REGENERATE_SCREENS=1 writes it:\n" << shown;
    std::ostringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(shown, expected.str()) << name << " differs; after a change meant to show, REGENERATE_SCREENS=1 "
                                                "takes the new screens";
}

std::shared_ptr<const PanelDetails> Details(uintmax_t size, bool executable = false, std::string target = "",
                                            bool dangling = false)
{
    /* 14.11.23 22:13 in UTC, the tests' time zone. */
    return std::make_shared<const PanelDetails>(PanelDetails{dangling, executable, size, 1700000000, target});
}

/* A folder with every kind of entry the panel marks: folders, a link to
 * one, a Cyrillic name, executables, a dangling link, a name too long for
 * its column and a size too long for its column; the cursor on test.so. */
HostState SampleState()
{
    HostState state;
    state.prefix = L"run";
    state.functionKeys = true;
    state.mainShown = true;
    Panel& panel = state.panel;
    panel.folder = "/home/ann/applets";
    panel.entries = {
        {"..", true, false, Details(0)},
        {"docs", true, false, Details(4096)},
        {"latest", true, true, Details(4096, false, "docs")},
        {"тесты", true, false, Details(4096)},
        {"test.so", false, false, Details(17816, true)},
        {"tumbler.so", false, false, Details(60792, true)},
        {"a-file-whose-name-is-longer-than-the-name-column-of-an-80-column-panel.txt", false, false, Details(12)},
        {"gone", false, true, Details(0, false, "nowhere", true)},
        {"archive.tar", false, false, Details(123456789012ull)},
    };
    panel.cursor = 4;
    state.line.text = L"run test.so a b";
    state.line.cursor = state.line.text.size();
    state.status = L"Nothing was shown for \"run x.so\": no applet of that name in this folder, or it showed nothing.";
    return state;
}

class Views : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("TZ", "UTC", 1);
        tzset();
        setlocale(LC_CTYPE, "C.UTF-8");
    }

    HostState state = SampleState();
};

TEST_F(Views, MainScreen)
{
    const struct {
        ScreenSize size;
        bool functionKeys;
        const char* name;
    } cases[] = {
        {{25, 80}, true, "main_80x25"},
        {{60, 200}, true, "main_200x60"},
        {{8, 20}, true, "main_20x8"},
        {{8, 19}, true, "main_19x8_too_small"},
        {{25, 80}, false, "main_80x25_without_function_keys"},
    };
    for (const auto& c : cases) {
        state.functionKeys = c.functionKeys;
        Screen screen = MakeScreen(c.size);
        DrawMainScreen(screen, state);
        ExpectScreen(c.name, screen);
    }
}

TEST_F(Views, Dialog)
{
    const std::vector<DialogItem> items = SampleDialogItems();
    const struct {
        ScreenSize size;
        int focus;
        const char* name;
    } cases[] = {
        {{25, 80}, NameFieldItem, "dialog_80x25"},
        {{13, 40}, NameFieldItem, "dialog_40x13_smallest"},
        {{13, 39}, NameFieldItem, "dialog_39x13_too_small"},
        {{60, 200}, NameFieldItem, "dialog_200x60"},
        {{25, 80}, GreenItem, "dialog_80x25_on_a_radio_button"},
        {{25, 80}, OkButtonItem, "dialog_80x25_on_the_default_button"},
    };
    for (const auto& c : cases) {
        DialogModel model = DialogOpen(items.data(), SampleItemCount);
        model.focus = c.focus;
        Screen screen = MakeScreen(c.size);
        DrawDialog(screen, state, model, {-1, -1, 40, 12});
        ExpectScreen(c.name, screen);
    }
}

TEST_F(Views, DialogDrawnWhereAskedOverAnEmptyScreen)
{
    state.mainShown = false;
    const std::vector<DialogItem> items = SampleDialogItems();
    const DialogModel model = DialogOpen(items.data(), SampleItemCount);
    Screen screen = MakeScreen({25, 80});
    ASSERT_TRUE(DrawDialog(screen, state, model, {3, 2, 40, 12}));
    ExpectScreen("dialog_80x25_placed_without_main_screen", screen);
}

TEST_F(Views, Message)
{
    const std::vector<std::wstring> lines = {
        L"/home/ann/applets/test.so", L"a", L"b ☺", L"a line long enough to be cut when the screen is narrow",
        L"d", L"e", L"f", L"g",
    };
    const std::vector<std::wstring> ok = {L"OK"};
    const std::vector<std::wstring> three = {L"Yes", L"No", L"Перейти"};
    const struct {
        ScreenSize size;
        int scroll;
        const std::vector<std::wstring>& buttons;
        int chosen;
        const char* name;
    } cases[] = {
        {{25, 80}, 0, ok, 0, "message_80x25"},
        {{60, 200}, 0, ok, 0, "message_200x60"},
        {{12, 60}, 0, ok, 0, "message_60x12_smallest"},
        {{11, 60}, 0, ok, 0, "message_60x11_scrolls"},
        {{9, 30}, 2, ok, 0, "message_30x9_scrolled_to_the_end_and_cut"},
        {{25, 80}, 2, ok, 0, "message_80x25_scrolled_on_a_smaller_screen"},
        {{4, 30}, 0, ok, 0, "message_30x4_too_small"},
        {{25, 80}, 0, three, 1, "message_80x25_with_three_buttons"},
        {{11, 60}, 0, three, 2, "message_60x11_with_three_buttons_scrolls"},
        {{25, 24}, 0, three, 0, "message_24x25_too_narrow_for_its_buttons"},
    };
    for (const auto& c : cases) {
        const MessageBox box{lines, c.buttons, c.chosen, c.scroll};
        Screen screen = MakeScreen(c.size);
        DrawMessage(screen, state, box);
        ExpectScreen(c.name, screen);
    }
}

/* The help, made from the key tables, over the main screen: whole at 80×25
 * with function keys and without, and scrolled at 50×15. */
TEST_F(Views, Help)
{
    const struct {
        ScreenSize size;
        bool functionKeys;
        int scroll;
        const char* name;
    } cases[] = {
        {{25, 80}, true, 0, "help_80x25"},
        {{25, 80}, false, 0, "help_80x25_without_function_keys"},
        {{15, 50}, true, 0, "help_50x15"},
        {{15, 50}, true, 99, "help_50x15_scrolled_to_the_end"},
        {{60, 200}, true, 0, "help_200x60"},
    };
    for (const auto& c : cases) {
        state.functionKeys = c.functionKeys;
        const std::vector<std::wstring> lines = HelpLines(state.prefix, c.functionKeys);
        const std::vector<std::wstring> ok = {L"OK"};
        const MessageBox box{lines, ok, 0, c.scroll};
        Screen screen = MakeScreen(c.size);
        ASSERT_TRUE(DrawMessage(screen, state, box)) << c.name;
        ExpectScreen(c.name, screen);
        if (c.size.lines == 25 && c.size.columns == 80) {
            EXPECT_EQ(MessageLastScroll(box, c.size), 0) << c.name << ": the help fits 80×25 whole";
        }
    }
}

/* The last run's output, as Ctrl-O shows it: a message without buttons that
 * scrolls, its lines as the run wrote them (UTF-8 or code page 866, a tab,
 * a control byte), with a note of what was not kept. */
TEST_F(Views, RunOutput)
{
    std::string output = "hello from the applet\n\tindented\x01\n\xAF\xE0\xA8\xA2\xA5\xE2\nпривет\n";
    for (int i = 1; i <= 30; ++i)
        output += "line " + std::to_string(i) + "\n";
    const std::vector<std::wstring> lines = OutputViewLines(L"chatty.so", output, 4096);
    const std::vector<std::wstring> none;
    const struct {
        ScreenSize size;
        int scroll;
        const char* name;
    } cases[] = {
        {{25, 80}, 0, "output_80x25"},
        {{25, 80}, 99, "output_80x25_scrolled_to_the_end"},
        {{60, 200}, 0, "output_200x60"},
        {{8, 30}, 0, "output_30x8"},
    };
    for (const auto& c : cases) {
        const MessageBox box{lines, none, 0, c.scroll};
        Screen screen = MakeScreen(c.size);
        ASSERT_TRUE(DrawMessage(screen, state, box)) << c.name;
        ExpectScreen(c.name, screen);
    }
}

} // namespace
