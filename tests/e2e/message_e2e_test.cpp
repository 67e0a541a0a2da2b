/* message_e2e_test.cpp: a message with buttons in the host, in tmux: the
 * buttons drawn side by side under the text, the focus moved with Left, Right
 * and Tab, the choice made with Enter or Space and cancelled with Esc, and
 * the service's result as the applet receives it (the choices fixture shows
 * it in a second message). */
#include "host_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/* The index of the screen's first row that holds text, or -1. */
int RowWith(const std::string& screen, const std::string& text)
{
    const std::vector<std::string> lines = Lines(screen);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Shows(lines[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

TEST(MessageButtons, MoveChooseAndCancelAsTheKeysSay)
{
    const struct {
        const char* what;
        const char* buttons;
        std::vector<std::string> keys;
        const char* row; /* the button row after the keys but the last */
        const char* result;
    } cases[] = {
        {"Enter chooses the first at once", "Yes No", {"Enter"}, "{ Yes } [ No ]", "result 0"},
        {"Right moves to the second", "Yes No", {"Right", "Enter"}, "[ Yes ] { No }", "result 1"},
        {"Tab wraps from the last to the first", "Yes No", {"Tab", "Tab", "Space"}, "{ Yes } [ No ]", "result 0"},
        {"Left wraps from the first to the last", "Yes No Maybe", {"Left", "Space"}, "[ Yes ] [ No ] { Maybe }",
         "result 2"},
        {"Esc cancels", "Yes No", {"Right", "Escape"}, "[ Yes ] { No }", "result -1"},
        {"one button", "Alone", {"Enter"}, "{ Alone }", "result 0"},
    };
    HostSession host;
    ASSERT_TRUE(host.Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.Command(std::string("run ") + CHOICES_MODULE + " " + c.buttons);
        ASSERT_TRUE(host.See("Which one?"));
        for (size_t i = 0; i + 1 < c.keys.size(); ++i)
            host.tmux.Press({c.keys[i]});
        ASSERT_TRUE(host.See(c.row));
        /* The buttons stand on the row under the text, inside the frame. */
        const int row = RowWith(host.screen, c.row);
        EXPECT_EQ(row, RowWith(host.screen, "Which one?") + 1) << host.screen;
        EXPECT_TRUE(Shows(Lines(host.screen)[static_cast<size_t>(row)], "║")) << host.screen;
        EXPECT_FALSE(HasLine(host.screen, "Yes") || HasLine(host.screen, "Alone"))
            << "a button shown as a line of text\n" << host.screen;
        host.tmux.Press({c.keys.back()});
        ASSERT_TRUE(host.See(c.result));
        host.tmux.Press({"Enter"});
        ASSERT_TRUE(host.SeeNo(c.result));
    }
    host.Quit();
}

} // namespace
