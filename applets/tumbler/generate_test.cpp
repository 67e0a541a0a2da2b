/* generate_test.cpp: the generation step over known bytes. The fixed-sequence
 * fixture stands in for the random source, so each case knows which
 * candidates come and in what order. */
#include "generate.h"

#include "item_templates.h"
#include "tests/fake_host.h"
#include "tests/fixtures/fixed_sequence_random.h"
#include "tests/running_paths.h"
#include "host/conversions.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

const std::string Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string Lower = "abcdefghijklmnopqrstuvwxyz";
const std::string Digits = "0123456789";

/* The choices the step reads. */
struct Settings {
    bool letters;
    int caseButton; /* UpperCaseItem, LowerCaseItem, BothCasesItem or NoCaseChosen */
    bool digits;
    const char* symbols;
    const char* length;
};

/* No radio button of the case group chosen, which the host never leaves. */
constexpr int NoCaseChosen = -1;

constexpr Settings Initial = {true, BothCasesItem, true, "", "8"};

/* The dialog as FarMain holds it, a fresh pool, and the fixture at state 1. */
struct Dialog {
    FakeHost host;
    DialogItem items[TumblerItemCount];
    RandomPool pool;

    explicit Dialog(const Settings& settings)
    {
        ExpandItemTemplates(TumblerItems, items, TumblerItemCount);
        InitRandomPool(&pool);
        ResetFixedSequence(1);
        Choose(settings);
    }
    void Choose(const Settings& settings)
    {
        items[LettersBoxItem].Selected = settings.letters ? 0x40 : 0;
        for (int button : {UpperCaseItem, LowerCaseItem, BothCasesItem})
            items[button].Selected = button == settings.caseButton ? 0x40 : 0;
        items[DigitsBoxItem].Selected = settings.digits ? 0x40 : 0;
        strcpy(items[SymbolsFieldItem].Data, settings.symbols);
        strcpy(items[LengthFieldItem].Data, settings.length);
    }
    void Generate() { GeneratePassword(items, &pool, &host.info); }
    std::string Password() const { return items[PasswordFieldItem].Data; }
};

/* ---- Which characters a step writes --------------------------------------- */

struct DrawCase {
    const char* name;
    Settings settings;
    size_t length;         /* characters written */
    std::string allowed;   /* every character is one of these */
    std::string mustAppear;
};

TEST(GeneratePassword, WritesOnlyWhatTheChoicesAccept)
{
    const DrawCase cases[] = {
        {"initial settings", Initial, 8, Upper + Lower + Digits, ""},
        {"upper case only", {true, UpperCaseItem, false, "", "511"}, 511, Upper, Upper},
        {"lower case only", {true, LowerCaseItem, false, "", "511"}, 511, Lower, Lower},
        {"digits only", {false, BothCasesItem, true, "", "511"}, 511, Digits, Digits},
        {"one symbol alone", {false, BothCasesItem, false, "%", "8"}, 8, "%", "%"},
        {"length 1", {true, BothCasesItem, true, "", "1"}, 1, Upper + Lower + Digits, ""},
        {"length 511", {true, BothCasesItem, true, "", "511"}, 511, Upper + Lower + Digits,
         Upper + Lower + Digits},
        {"length 100000 is cut to 511", {true, BothCasesItem, true, "", "100000"}, 511,
         Upper + Lower + Digits, ""},
        /* Cyrillic letters come only from the symbols field, never from the
         * letter rule: of 0x80 to 0xAF only the two typed in may appear. */
        {"bytes from 0x80 in the symbols field", {true, BothCasesItem, false, "\x80\xAF\xFF", "511"},
         511, Upper + Lower + "\x80\xAF\xFF", "\x80\xAF\xFF"},
        {"a small letter typed in under upper case", {true, UpperCaseItem, false, "q", "511"}, 511,
         Upper + "q", "q"},
        {"a letter typed in with Letters off", {false, BothCasesItem, true, "Z", "511"}, 511,
         Digits + "Z", "Z"},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog(c.settings);
        strcpy(dialog.items[PasswordFieldItem].Data, "previous password text");
        DialogItem before[TumblerItemCount];
        memcpy(before, dialog.items, sizeof before);

        dialog.Generate();

        const std::string password = dialog.Password();
        EXPECT_EQ(password.size(), c.length);
        EXPECT_EQ(password.find_first_not_of(c.allowed), std::string::npos) << password;
        for (char wanted : c.mustAppear)
            EXPECT_NE(password.find(wanted), std::string::npos) << "never drew " << wanted;
        /* Nothing but the password field's text changes. */
        memcpy(before[PasswordFieldItem].Data, dialog.items[PasswordFieldItem].Data, ItemTextSize);
        EXPECT_EQ(memcmp(before, dialog.items, sizeof before), 0);
    }
}

TEST(GeneratePassword, ALongLengthEndsTheTextAtTheFieldsLastByte)
{
    for (const char* length : {"511", "512", "100000", "2147483647"}) {
        SCOPED_TRACE(length);
        Dialog dialog({true, BothCasesItem, true, "", length});
        const DialogItem more = dialog.items[MoreButtonItem];
        dialog.Generate();
        EXPECT_EQ(dialog.items[PasswordFieldItem].Data[ItemTextSize - 1], 0);
        EXPECT_EQ(dialog.Password().size(), static_cast<size_t>(ItemTextSize - 1));
        EXPECT_EQ(memcmp(&more, &dialog.items[MoreButtonItem], sizeof more), 0);
    }
}

TEST(GeneratePassword, NothingToDrawEmptiesTheFieldAndLeavesTheSourceAlone)
{
    const Settings cases[] = {
        {false, BothCasesItem, false, "", "8"}, /* no class chosen, no symbols */
        {true, NoCaseChosen, false, "", "8"},   /* letters, but no case chosen */
        {true, NoCaseChosen, false, "", "0"},
        {true, BothCasesItem, true, "", "0"},
        {true, BothCasesItem, true, "", "-3"},
        {true, BothCasesItem, true, "", "abc"},
        {true, BothCasesItem, true, "", ""},
    };
    for (const Settings& settings : cases) {
        SCOPED_TRACE(std::string("length \"") + settings.length + "\", letters " +
                     std::to_string(settings.letters));
        /* A pool part used, so that a draw from it would show too. */
        Dialog dialog(Initial);
        dialog.Generate();
        const RandomPool pool = dialog.pool;
        const uint32_t state = FixedSequenceState;
        const int calls = FixedSequenceCalls;

        dialog.Choose(settings);
        dialog.Generate();

        const char* field = dialog.items[PasswordFieldItem].Data;
        for (int i = 0; i < ItemTextSize; ++i)
            ASSERT_EQ(field[i], 0) << "byte " << i;
        EXPECT_EQ(memcmp(&pool, &dialog.pool, sizeof pool), 0);
        EXPECT_EQ(FixedSequenceState, state);
        EXPECT_EQ(FixedSequenceCalls, calls);
    }
}

TEST(GeneratePassword, AByteThatSeveralRulesAcceptCountsOnce)
{
    /* Same candidates, same password: repeating a symbol, or typing one that
     * a chosen class accepts anyway, makes it no more likely. */
    const Settings pairs[][2] = {
        {{true, LowerCaseItem, false, "", "511"}, {true, LowerCaseItem, false, "aaaa", "511"}},
        {{false, BothCasesItem, true, "", "511"}, {false, BothCasesItem, true, "0123456789", "511"}},
        {{false, BothCasesItem, false, "xy", "511"}, {false, BothCasesItem, false, "xyyyxxy", "511"}},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string("symbols \"") + pair[1].symbols + "\"");
        Dialog plain(pair[0]);
        plain.Generate();
        Dialog repeated(pair[1]);
        repeated.Generate();
        EXPECT_EQ(plain.Password(), repeated.Password());
    }
}

/* The host's text-to-integer conversion, counted. */
int conversions;
int HOSTCALL CountedTextToInteger(const char* text)
{
    ++conversions;
    return HostTextToInteger(text);
}

TEST(GeneratePassword, ReadsTheLengthBeforeTheFirstDrawAndAfterEachAcceptedCharacter)
{
    Dialog dialog(Initial);
    dialog.host.table.TextToInteger = CountedTextToInteger;
    conversions = 0;
    dialog.Generate();
    /* Eight characters from 29 draws: nine readings, none per rejected draw. */
    ASSERT_EQ(dialog.pool.Next, 29u);
    EXPECT_EQ(conversions, 9);
}

/* ---- A worked example over the fixed sequence ------------------------------ */

TEST(GeneratePassword, WorkedExampleOverTheFixedSequence)
{
    struct Example {
        Settings settings;
        const char* password;
        uint32_t draws; /* bytes of the pool used */
    };
    const Example examples[] = {
        /* Draws 1 to 8: 0x02, 0x01 rejected; 0x55 'U' a letter; 0x08, 0x5B
         * rejected; 0x37 '7' a digit; 0x89 rejected; 0x32 '2' a digit. */
        {{true, BothCasesItem, true, "", "3"}, "U72", 8},
        {{true, BothCasesItem, true, "", "8"}, "U72Fq8ms", 29},
        /* Upper case only, no digits: draws 3, 11 and 42. */
        {{true, UpperCaseItem, false, "", "3"}, "UFX", 42},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.password);
        Dialog dialog(example.settings);
        dialog.Generate();
        EXPECT_EQ(dialog.Password(), example.password);
        EXPECT_EQ(dialog.pool.Next, example.draws);
        EXPECT_EQ(FixedSequenceCalls, 1);
    }
}

TEST(GeneratePassword, TheNextStepGoesOnWhereTheLastStopped)
{
    /* The eighth character of the first step is draw 29, which leaves the
     * fixed sequence's generator at 0x39BBC07A. A second step, long enough to read several
     * more blocks, must draw what the generator gives from there on. */
    Dialog run(Initial);
    run.Generate();
    ASSERT_EQ(run.Password(), "U72Fq8ms");
    strcpy(run.items[LengthFieldItem].Data, "511");
    run.Generate();

    Dialog fromThere({true, BothCasesItem, true, "", "511"});
    ResetFixedSequence(0x39BBC07A);
    fromThere.Generate();

    EXPECT_EQ(run.Password(), fromThere.Password());
}

/* ---- The sift paths ------------------------------------------------------- */

TEST(GeneratePassword, EverySiftPathDrawsWhatTheScalarPathDraws)
{
    /* Steps of several lengths in a row, so that they start and stop at many
     * places in the pool's blocks and run across refills. */
    const Settings cases[] = {
        Initial,
        {false, BothCasesItem, true, "", "8"},
        {true, UpperCaseItem, false, "q\x80\xFF", "8"},
        {false, BothCasesItem, false, "\x01\x7F\x8F\xF0", "8"},
    };
    const char* lengths[] = {"1", "8", "63", "64", "65", "511", "3", "200"};
    for (const Settings& settings : cases) {
        SCOPED_TRACE(std::string("symbols \"") + settings.symbols + "\", digits " + std::to_string(settings.digits));
        for (SiftPath path : RunningPaths(SiftPathCount, SiftPathRuns)) {
            if (path == SiftScalar)
                continue;
            SCOPED_TRACE("path " + std::to_string(path));
            ResetFixedSequence(1);
            Dialog scalarRun(settings);
            Dialog vectorRun(settings);
            /* A long text in the field, so that a byte written past a
             * password's end shows. */
            for (Dialog* run : {&scalarRun, &vectorRun}) {
                memset(run->items[PasswordFieldItem].Data, 'x', ItemTextSize - 1);
                run->items[PasswordFieldItem].Data[ItemTextSize - 1] = 0;
            }
            for (const char* length : lengths) {
                SCOPED_TRACE(std::string("length ") + length);
                strcpy(scalarRun.items[LengthFieldItem].Data, length);
                strcpy(vectorRun.items[LengthFieldItem].Data, length);
                const uint32_t state = FixedSequenceState;
                GeneratePasswordBy(SiftScalar, scalarRun.items, &scalarRun.pool, &scalarRun.host.info);
                FixedSequenceState = state;
                GeneratePasswordBy(path, vectorRun.items, &vectorRun.pool, &vectorRun.host.info);
                ASSERT_EQ(vectorRun.Password(), scalarRun.Password());
                ASSERT_EQ(memcmp(vectorRun.items[PasswordFieldItem].Data, scalarRun.items[PasswordFieldItem].Data,
                                 ItemTextSize), 0);
                ASSERT_EQ(memcmp(&vectorRun.pool, &scalarRun.pool, sizeof vectorRun.pool), 0);
            }
        }
    }
}

/* ---- A failing source ----------------------------------------------------- */

TEST(GeneratePassword, AFailingSourceEmptiesTheField)
{
    /* Failing on the first block, and on the third when two have given part
     * of a long password. */
    for (int failingCall : {1, 3}) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        Dialog dialog({true, BothCasesItem, true, "", "511"});
        strcpy(dialog.items[PasswordFieldItem].Data, "previous password text");
        FixedSequenceFailFromCall = failingCall;

        dialog.Generate();

        EXPECT_EQ(FixedSequenceCalls, failingCall);
        const char* field = dialog.items[PasswordFieldItem].Data;
        for (int i = 0; i < ItemTextSize; ++i)
            ASSERT_EQ(field[i], 0) << "byte " << i;

        /* Once the source works again, so does the step. */
        FixedSequenceFailFromCall = 0;
        dialog.Generate();
        EXPECT_EQ(dialog.Password().size(), 511u);
    }
}

} // namespace
