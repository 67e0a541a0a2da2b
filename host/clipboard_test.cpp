/* clipboard_test.cpp: base64 against the standard's own examples, and the
 * sequence for a Cyrillic text. */
#include "host/clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, Base64OfTheStandardsExamples)
{
    const struct {
        const char* bytes;
        const char* encoded;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64(c.bytes), c.encoded) << c.bytes;
}

TEST(Clipboard, SequenceCarriesTheTextAsUtf8)
{
    EXPECT_EQ(ClipboardSequence("aB3dE6gH"), "\x1b]52;c;YUIzZEU2Z0g=\x07");
    /* "Да" in code page 866 is 84 A0; in UTF-8 D0 94 D0 B0. */
    EXPECT_EQ(ClipboardSequence("\x84\xa0"), "\x1b]52;c;0JTQsA==\x07");
    EXPECT_EQ(ClipboardSequence(""), "\x1b]52;c;\x07");
}

} // namespace
