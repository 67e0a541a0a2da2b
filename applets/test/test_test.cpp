/* test_test.cpp: the test applet's one message, greeting or listing. */
#include "applet.h"

#include "tests/fake_host.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

TEST(TestApplet, GreetsWhenItHasNoArgumentBeyondItsPath)
{
    const char* const vector[1] = {"/x/test.so"};
    // Counts of 0 and below also greet, because FarMain lists only when the count, cut to int32_t,
    // is above 1.
    for (intptr_t count : {1, 0, -1, -2147483647 - 1}) {
        SCOPED_TRACE("count " + std::to_string(count));
        FakeHost host;
        // A message result of 9 shows that FarMain ignores the host's reply and still returns 0.
        host.messageResult = 9;
        EXPECT_EQ(FarMain(&host.info, count, vector, 77), 0);
        ASSERT_EQ(host.messages.size(), 1u);
        const MessageCall& call = host.messages[0];
        EXPECT_EQ(call.moduleNumber, host.info.ModuleNumber);
        EXPECT_EQ(call.flags, 0x10020u);
        EXPECT_EQ(call.helpTopic, nullptr);
        EXPECT_EQ(call.lineCount, 3);
        EXPECT_EQ(call.buttonCount, 0);
        // With one text, the lines pointer is the greeting itself, so its 20 bytes, NUL included,
        // are compared directly.
        const char* text = reinterpret_cast<const char*>(call.lines);
        EXPECT_EQ(memcmp(text, "test\nHELLo world!\n\x01", 20), 0);
        EXPECT_EQ(call.texts, (std::vector<std::string>{"test", "HELLo world!", "\x01"}));
    }
}

TEST(TestApplet, ListsItsVectorAsReceivedUpToSixteenLines)
{
    const char* vector[20];
    std::vector<std::string> texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(i == 0 ? "/x/test.so" : "arg" + std::to_string(i));
    for (int i = 0; i < 20; ++i)
        vector[i] = texts[i].c_str();

    // Each pair is a count and the lines expected: counts above 16 are cut to 16, the path and 15
    // arguments.
    for (auto [count, lines] : {std::pair{2, 2}, {16, 16}, {17, 16}, {20, 16}}) {
        SCOPED_TRACE("count " + std::to_string(count));
        FakeHost host;
        host.messageResult = -1;
        // FarMain ignores its last argument, so -5 changes nothing.
        EXPECT_EQ(FarMain(&host.info, count, vector, -5), 0);
        ASSERT_EQ(host.messages.size(), 1u);
        const MessageCall& call = host.messages[0];
        EXPECT_EQ(call.flags, 0x10000u);
        // The host receives the caller's own array, not a copy.
        EXPECT_EQ(call.lines, vector);
        EXPECT_EQ(call.lineCount, lines);
        EXPECT_EQ(call.buttonCount, 0);
        EXPECT_EQ(call.texts, std::vector<std::string>(texts.begin(), texts.begin() + lines));
    }
}

} // namespace
