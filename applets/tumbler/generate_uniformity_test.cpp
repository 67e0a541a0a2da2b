/* generate_uniformity_test.cpp: passwords from the system's random source use
 * every character of the chosen set equally often. */
#include "generate.h"

#include "item_templates.h"
#include "tests/fake_host.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

TEST(GeneratePasswordFromTheSystemSource, EveryCharacterOfTheInitialSetIsEquallyLikely)
{
    const std::string set = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int Steps = 2000;
    constexpr int Length = 500; /* 10^6 characters in all */

    FakeHost host;
    DialogItem items[TumblerItemCount];
    RandomPool pool;
    ExpandItemTemplates(TumblerItems, items, TumblerItemCount);
    strcpy(items[LengthFieldItem].Data, std::to_string(Length).c_str());
    InitRandomPool(&pool);

    long counts[256] = {};
    for (int step = 0; step < Steps; ++step) {
        GeneratePassword(items, &pool, &host.info);
        const char* password = items[PasswordFieldItem].Data;
        ASSERT_EQ(strlen(password), static_cast<size_t>(Length));
        for (int i = 0; i < Length; ++i)
            ++counts[static_cast<unsigned char>(password[i])];
    }

    const double expected = static_cast<double>(Steps) * Length / set.size();
    double chiSquare = 0;
    long inSet = 0;
    for (char c : set) {
        const long observed = counts[static_cast<unsigned char>(c)];
        inSet += observed;
        chiSquare += (observed - expected) * (observed - expected) / expected;
    }
    EXPECT_EQ(inSet, static_cast<long>(Steps) * Length) << "characters outside the set";
    /* 61 degrees of freedom: a uniform source exceeds 130 with probability
     * 6.6e-7. Folding bytes onto the set by a remainder would give some
     * characters 5/4 of the others' share and a value in the thousands. */
    EXPECT_LT(chiSquare, 130.0);
}

} // namespace
