/* fake_host_test.cpp: the fake host takes a message's lines as the host
 * does, so a test of an applet sees what a user would: a null entry is an
 * empty line, and one text gives no more lines than it holds. */
#include "fake_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FakeHost, TakesAMessagesLinesAsTheHostDoes)
{
    FakeHost host;
    const char* const array[] = {"Title", nullptr, "last"};
    host.info.Message(host.info.ModuleNumber, 0, nullptr, array, 3, 0);
    const char* const text = "Title\nfirst\nsecond";
    host.info.Message(host.info.ModuleNumber, MessageOneText, nullptr, reinterpret_cast<const char* const*>(text), 9,
                      0);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].texts, (std::vector<std::string>{"Title", "", "last"}));
    EXPECT_EQ(host.messages[0].linePointers.size(), 3u);
    EXPECT_EQ(host.messages[1].texts, (std::vector<std::string>{"Title", "first", "second"}));
}

} // namespace
