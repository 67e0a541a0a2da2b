/* names_e2e_test.cpp: the console host in tmux, in folders whose names are
 * not ASCII: a folder named папка with test.so and тест.so in it, run by
 * name and opened from the panel, and a folder named café, whose name code
 * page 866 cannot hold. The module's path comes back in the title of its
 * message, so the screen shows whether the name went through whole. Also a
 * named pipe opened from the panel, which must not hold the host up. */
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class NamesInTmux : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path module = fs::path(APPLET_FOLDER) / "test.so";
        fs::create_directories(parent_ / "папка");
        fs::create_directories(parent_ / "café");
        fs::copy_file(module, parent_ / "папка" / "test.so");
        fs::copy_file(module, parent_ / "папка" / "тест.so");
        fs::copy_file(module, parent_ / "café" / "test.so");
        ASSERT_EQ(mkfifo((parent_ / "папка" / "pipe.so").c_str(), 0600), 0);

        std::string error;
        ASSERT_TRUE(tmux.Start((parent_ / "папка").string(), {HOST_PROGRAM}, 80, 25, &error)) << error;
        ASSERT_TRUE(See("тест.so") && See("Quit"));
    }

    bool See(const std::string& text)
    {
        const bool seen = tmux.WaitFor([&](const std::string& s) { return Shows(s, text); }, &screen);
        EXPECT_TRUE(seen) << "never shown: " << text << "\n" << screen;
        return seen;
    }

    bool SeeNo(const std::string& text)
    {
        const bool gone = tmux.WaitFor([&](const std::string& s) { return !Shows(s, text); }, &screen);
        EXPECT_TRUE(gone) << "still shown: " << text << "\n" << screen;
        return gone;
    }

    void Command(const std::string& text)
    {
        tmux.Type(text);
        tmux.Press({"Enter"});
    }

    /* The message titled with the module's path, holding line; closed again.
     * The title is looked for in the frame, since the command line that ran
     * it may hold the same path. */
    void SeeMessage(const std::string& path, const std::string& line)
    {
        const std::string title = "═ " + path + " ═";
        ASSERT_TRUE(See(title));
        EXPECT_TRUE(Shows(screen, "║ " + line + " ")) << screen;
        EXPECT_FALSE(Shows(screen, "╨")) << "UTF-8 bytes shown as code page 866\n" << screen;
        tmux.Press({"Enter"});
        ASSERT_TRUE(SeeNo(title));
    }

    const TempFolder temp_{"names"};
    const fs::path parent_ = temp_.path();
    TmuxSession tmux;
    std::string screen;
};

TEST_F(NamesInTmux, CyrillicNamesRunByNameAndFromThePanel)
{
    const std::string folder = (parent_ / "папка").string();
    Command("run тест.so ж");
    SeeMessage(folder + "/тест.so", "ж");

    /* The panel holds "..", pipe.so, test.so, тест.so; End goes to the last. */
    tmux.Press({"End", "Enter"});
    ASSERT_TRUE(See("HELLo world!"));
    tmux.Press({"Enter"});
    ASSERT_TRUE(SeeNo("HELLo world!"));

    /* A named pipe is offered and refused at once; the host goes on. */
    tmux.Press({"Home", "Down", "Enter"});
    ASSERT_TRUE(See("no plug-in opened pipe.so"));

    Command("cd ..");
    ASSERT_TRUE(See("café"));
    Command("run папка/test.so а");
    SeeMessage(folder + "/test.so", "а");

    tmux.Press({"F10"});
    int status = -1;
    ASSERT_TRUE(tmux.WaitForExit(&status)) << tmux.Screen();
    EXPECT_EQ(status, 0);
}

TEST_F(NamesInTmux, AFolderNameOutsideCodePage866IsRefusedWithAReason)
{
    Command("cd ../café");
    ASSERT_TRUE(See("café>"));
    Command("run test.so");
    ASSERT_TRUE(See("Nothing ran: this folder's name has a character not in code page 866."));
    /* The panel holds "..", test.so. */
    tmux.Press({"Home", "Down", "Enter"});
    ASSERT_TRUE(See("Nothing ran: the path of test.so has a character not in code page 866."));
    /* By a full path that the code page holds, a module still runs. */
    const std::string module = (parent_ / "папка" / "test.so").string();
    Command("run " + module + " б");
    SeeMessage(module, "б");
    Command("run тест€.so");
    ASSERT_TRUE(See("Nothing ran: the command has a character not in code page 866."));

    tmux.Press({"F10"});
    int status = -1;
    ASSERT_TRUE(tmux.WaitForExit(&status)) << tmux.Screen();
    EXPECT_EQ(status, 0);
}

} // namespace
