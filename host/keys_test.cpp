/* keys_test.cpp: Alt joined to its key and the look-ahead of KeyStream, over
 * a scripted terminal whose keys arrive in bursts. */
#include "host/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Burst = std::vector<Key>;

Key Char(wchar_t c)
{
    return static_cast<Key>(c);
}

const Key Esc = KeyEscape;

/* A terminal whose keys come in bursts: the keys of one burst arrive
 * together; the next burst arrives only when the reader waits. After the
 * last burst, a wait gives the Ending key. */
class ScriptedTerminal {
public:
    explicit ScriptedTerminal(std::vector<Burst> bursts) : bursts_(std::move(bursts)) {}

    // Keys left in the current burst come whether or not the reader waits. Once the burst is used
    // up, a poll gets nothing, and a wait moves to the next burst or gives Ending after the last.
    // With {{a, Esc, x, b}, {c}}, a first poll gets nothing and a first wait gets a.
    std::optional<Key> Read(bool wait)
    {
        if (burst_ >= 0 && next_ < bursts_[burst_].size())
            return bursts_[burst_][next_++];
        if (!wait)
            return std::nullopt;
        // burst_ stays on the last burst here, so every later wait gives Ending again.
        if (burst_ + 1 >= static_cast<int>(bursts_.size()))
            return KeyEnding;
        ++burst_;
        next_ = 0;
        // Reads the new burst as a wait; an empty burst moves straight on to the one after it.
        return Read(true);
    }

private:
    std::vector<Burst> bursts_;
    // -1 until the first wait, so nothing has arrived before it.
    int burst_ = -1;
    size_t next_ = 0;
};

// Alt is described as a prefix over the plain key. Characters past ASCII show as U+ followed by
// the decimal value, so 0x436 reads "U+1078".
std::string Describe(Key key)
{
    if (HasAlt(key))
        return "Alt-" + Describe(static_cast<Key>(key & ~KeyAlt));
    if (key == KeyEnding)
        return "Ending";
    if (key == KeyUp)
        return "Up";
    if (key == KeyEscape)
        return "Esc";
    return key < 0x80 ? std::string(1, static_cast<char>(key)) : "U+" + std::to_string(key);
}

/* Every key the stream gives, up to and with the first Ending key. */
std::vector<std::string> ReadAll(std::vector<Burst> bursts)
{
    ScriptedTerminal terminal(std::move(bursts));
    KeyStream stream([&terminal](bool wait) { return terminal.Read(wait); });
    std::vector<std::string> keys;
    // At most 20 keys, so a stream that never gives Ending still lets the test finish.
    for (int i = 0; i < 20; ++i) {
        const Key key = stream.Next();
        keys.push_back(Describe(key));
        if (key == KeyEnding)
            break;
    }
    return keys;
}

// Whether an Escape becomes Alt depends only on the bursts: Esc and x arriving together give
// Alt-x, but an x in a later burst is not there when the Escape's follower is polled, so Esc and x
// come out separately.
TEST(KeyStream, EscapeFollowedAtOnceIsAltAndAloneIsEscape)
{
    using Names = std::vector<std::string>;
    const struct {
        const char* what;
        std::vector<Burst> bursts;
        Names keys;
    } cases[] = {
        {"a lone Escape", {{Esc}}, {"Esc", "Ending"}},
        {"Alt-x", {{Esc, Char('x')}}, {"Alt-x", "Ending"}},
        {"Escape, then x later", {{Esc}, {Char('x')}}, {"Esc", "x", "Ending"}},
        {"Alt with a function key", {{Esc, KeyUp}}, {"Alt-Up", "Ending"}},
        {"Alt with a letter beyond ASCII", {{Esc, Char(0x436)}}, {"Alt-U+1078", "Ending"}},
        {"Alt-Escape, then a plain x", {{Esc, Esc, Char('x')}}, {"Alt-Esc", "x", "Ending"}},
        {"keys without Escape are left alone", {{Char('a'), Char('b')}, {Char('c')}}, {"a", "b", "c", "Ending"}},
        {"Escape mid-burst", {{Char('a'), Esc, Char('b'), Char('c')}}, {"a", "Alt-b", "c", "Ending"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.bursts), c.keys) << c.what;
}

TEST(KeyStream, EndingAfterAnEscapeStillComes)
{
    /* The terminal ends right after an Escape: the Escape stays Escape and
     * the Ending key follows it. */
    bool ended = false;
    bool escapeGiven = false;
    KeyStream stream([&](bool) -> std::optional<Key> {
        if (!escapeGiven) {
            escapeGiven = true;
            return Esc;
        }
        ended = true;
        return KeyEnding;
    });
    EXPECT_EQ(Describe(stream.Next()), "Esc");
    EXPECT_TRUE(ended);
    EXPECT_EQ(Describe(stream.Next()), "Ending");
}

// Traces the look-ahead: Waiting reads Esc and x from the first burst and holds them as Alt-x, a
// second Waiting reads nothing new, and after b the burst is empty, so Waiting stays false until
// Next waits for c.
TEST(KeyStream, WaitingSaysWhetherAKeyHasArrivedAndKeepsIt)
{
    ScriptedTerminal terminal({{Char('a'), Esc, Char('x'), Char('b')}, {Char('c')}});
    KeyStream stream([&terminal](bool wait) { return terminal.Read(wait); });
    EXPECT_FALSE(stream.Waiting()) << "nothing has arrived before the first wait";
    EXPECT_EQ(Describe(stream.Next()), "a");
    EXPECT_TRUE(stream.Waiting());
    EXPECT_TRUE(stream.Waiting()) << "asking twice holds the same key";
    EXPECT_EQ(Describe(stream.Next()), "Alt-x") << "a held Escape is joined too";
    EXPECT_TRUE(stream.Waiting());
    EXPECT_EQ(Describe(stream.Next()), "b");
    EXPECT_FALSE(stream.Waiting()) << "the burst is over";
    EXPECT_EQ(Describe(stream.Next()), "c");
    EXPECT_FALSE(stream.Waiting());
    EXPECT_EQ(Describe(stream.Next()), "Ending");
}

// Covers each way KeyName finds a name: the table, the Ctrl rule, the F range, Alt as a prefix, a
// character itself, and an empty name.
TEST(KeyName, NamesAsTheHelpGivesThem)
{
    const struct {
        Key key;
        const wchar_t* name;
    } cases[] = {
        {Ctrl('R'), L"Ctrl-R"},         {KeyF10, L"F10"},
        {KeyReturn, L"Enter"},          {KeyEnter, L"Enter"},
        {KeyDel, L"Backspace"},         {Ctrl('H'), L"Ctrl-Backspace"},
        {KeyBackTab, L"Shift-Tab"},     {WithAlt(static_cast<Key>('x')), L"Alt-x"},
        {static_cast<Key>(0x436), L"ж"}, {KeyEnding, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(c.key), c.name) << c.key;
}

} // namespace
