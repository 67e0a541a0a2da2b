/* tumbler_test.cpp: FarMain's run against a fake host whose dialog service
 * plays the user: what each showing receives, when the run goes round and
 * when it ends. */
#include "applet.h"
#include "item_templates.h"

#include "host/conversions.h"
#include "tests/fake_host.h"
#include "tests/tumbler_dialog.h"

#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

namespace {

/* The host's text-to-integer conversion, counted: each generation step calls
 * it, so the count shows whether a step ran. */
int conversions = 0;
// Installed as the host's TextToInteger by TumblerRun, so FarMain's steps reach HostTextToInteger
// only through this counter.
int HOSTCALL CountedTextToInteger(const char* text)
{
    // Never reset: the counter runs on across tests, so each test reads it only as differences, as
    // with before and conversionsAtShowing.
    ++conversions;
    return HostTextToInteger(text);
}

/* One showing as the user plays it: changes to the items, then the result. */
struct Showing {
    // May be empty, in which case the showing changes nothing and only returns result.
    std::function<void(DialogItem* items)> change;
    int result;
};

/* Runs FarMain with a vector of just the module's path, playing showings in
 * turn. Records the conversions counted when each showing opened. */
struct TumblerRun {
    FakeHost& host;
    std::vector<int> conversionsAtShowing;

    // count and vector default to a vector holding just the module's path; FarMain is expected to
    // read neither.
    int operator()(const std::vector<Showing>& showings, intptr_t count = 1,
                   const char* const* vector = nullptr)
    {
        static const char* const pathOnly[] = {"/modules/tumbler.so"};
        size_t next = 0;
        host.table.TextToInteger = CountedTextToInteger;
        // Captures next and showings by reference, which holds because the host calls it only
        // while FarMain runs inside this operator. The count is recorded before the change, so it
        // shows the steps that ran before this showing opened.
        host.onDialog = [&](DialogItem* items, int) {
            conversionsAtShowing.push_back(conversions);
            // Ending with ExitButtonItem keeps a run that goes round too often from looping for
            // ever.
            if (next == showings.size()) {
                ADD_FAILURE() << "shown more often than the script says";
                return static_cast<int>(ExitButtonItem);
            }
            const Showing& showing = showings[next++];
            if (showing.change)
                showing.change(items);
            return showing.result;
        };
        return FarMain(&host.info, count, vector ? vector : pathOnly, 0);
    }
};

/* Expects the showing to be the dialog as it first opens, centred. */
void ExpectFirstShowing(const FakeHost& host, const DialogCall& call)
{
    // Centred means -1 for both x and y, at the layout's size and with no help topic.
    EXPECT_EQ(call.moduleNumber, host.info.ModuleNumber);
    EXPECT_EQ(call.x, -1);
    EXPECT_EQ(call.y, -1);
    EXPECT_EQ(call.width, TumblerLayoutWidth);
    EXPECT_EQ(call.height, TumblerLayoutHeight);
    EXPECT_EQ(call.helpTopic, nullptr);
    ExpectFirstShowingItems(call.items);
}

void Select(DialogItem* items, int item, bool on) { items[item].Selected = on ? 1 : 0; }

TEST(Tumbler, TheFirstShowingHoldsAPasswordForTheInitialSettings)
{
    FakeHost host;
    TumblerRun run{host, {}};
    EXPECT_EQ(run({{nullptr, ExitButtonItem}}), 0);
    ASSERT_EQ(host.dialogs.size(), 1u);
    ExpectFirstShowing(host, host.dialogs[0]);
}

TEST(Tumbler, EndsOnExitOrCancelAndGoesRoundOnAnyOtherResult)
{
    // Only -1 and ExitButtonItem end a run, so the last script's other results, item numbers,
    // TumblerItemCount, 99 and -2 alike, each send it round once more.
    const std::vector<std::vector<int>> scripts = {
        {-1},
        {ExitButtonItem},
        {MoreButtonItem, ExitButtonItem},
        {MoreButtonItem, -1},
        {FrameItem, LengthLabelItem, PasswordFieldItem, TumblerItemCount, 99, -2, MoreButtonItem, ExitButtonItem},
    };
    for (const std::vector<int>& results : scripts) {
        SCOPED_TRACE("ends after " + std::to_string(results.size()) + " showings");
        FakeHost host;
        TumblerRun run{host, {}};
        /* The user empties the password field each time, so each showing
         * shows whether a step ran before it. */
        std::vector<Showing> showings;
        for (int result : results)
            showings.push_back({[](DialogItem* items) { items[PasswordFieldItem].Data[0] = 0; }, result});
        const int before = conversions;

        EXPECT_EQ(run(showings), 0);

        ASSERT_EQ(host.dialogs.size(), results.size());
        for (const DialogCall& call : host.dialogs) {
            // One items array for the whole run: every showing receives the same pointer.
            EXPECT_EQ(call.itemsPointer, host.dialogs[0].itemsPointer);
            EXPECT_EQ(strlen(call.items[PasswordFieldItem].Data), static_cast<size_t>(TumblerFirstLength));
        }
        // A step ran before the first showing.
        EXPECT_GT(run.conversionsAtShowing.front(), before);
        // No step runs after the showing that ends the run.
        EXPECT_EQ(conversions, run.conversionsAtShowing.back()) << "a step ran after the last showing";
    }
}

TEST(Tumbler, WhatTheUserLeftIsShownAgainAndUsedByTheNextStep)
{
    FakeHost host;
    TumblerRun run{host, {}};
    const std::vector<Showing> showings = {
        {[](DialogItem* items) {
             // With letters and digits off and "#" as the only symbol, a length of 5 can only give
             // "#####", as the second showing checks.
             Select(items, LettersBoxItem, false);
             Select(items, DigitsBoxItem, false);
             strcpy(items[SymbolsFieldItem].Data, "#");
             strcpy(items[LengthFieldItem].Data, "5");
         },
         MoreButtonItem},
        {[](DialogItem* items) {
             // Letters on, upper case only, no symbols and length 12: the password the user typed
             // is replaced by 12 capital letters. Result 7 is neither -1 nor ExitButtonItem, so
             // the run goes round to a third showing.
             Select(items, LettersBoxItem, true);
             Select(items, UpperCaseItem, true);
             Select(items, BothCasesItem, false);
             items[SymbolsFieldItem].Data[0] = 0;
             strcpy(items[LengthFieldItem].Data, "12");
             strcpy(items[PasswordFieldItem].Data, "typed by the user");
         },
         7},
        {nullptr, -1},
    };
    EXPECT_EQ(run(showings), 0);
    ASSERT_EQ(host.dialogs.size(), 3u);

    const std::vector<DialogItem>& second = host.dialogs[1].items;
    EXPECT_EQ(second[LettersBoxItem].Selected, 0);
    EXPECT_EQ(second[DigitsBoxItem].Selected, 0);
    EXPECT_STREQ(second[SymbolsFieldItem].Data, "#");
    EXPECT_STREQ(second[LengthFieldItem].Data, "5");
    EXPECT_STREQ(second[PasswordFieldItem].Data, "#####");

    const std::vector<DialogItem>& third = host.dialogs[2].items;
    EXPECT_NE(third[LettersBoxItem].Selected, 0);
    EXPECT_NE(third[UpperCaseItem].Selected, 0);
    EXPECT_EQ(third[BothCasesItem].Selected, 0);
    EXPECT_STREQ(third[LengthFieldItem].Data, "12");
    const std::string password = third[PasswordFieldItem].Data;
    EXPECT_EQ(password.size(), 12u);
    EXPECT_EQ(password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << password;
}

// Each change leaves settings that make no password; the first showing still has a full password,
// the one after More an empty field.
TEST(Tumbler, AfterMoreWithChoicesThatMakeNoPasswordTheFieldIsEmpty)
{
    const std::function<void(DialogItem*)> changes[] = {
        [](DialogItem* items) {
            Select(items, LettersBoxItem, false);
            Select(items, DigitsBoxItem, false);
        },
        [](DialogItem* items) { strcpy(items[LengthFieldItem].Data, "0"); },
        [](DialogItem* items) { strcpy(items[LengthFieldItem].Data, "no number"); },
    };
    for (const auto& change : changes) {
        FakeHost host;
        TumblerRun run{host, {}};
        EXPECT_EQ(run({{change, MoreButtonItem}, {nullptr, -1}}), 0);
        ASSERT_EQ(host.dialogs.size(), 2u);
        EXPECT_EQ(strlen(host.dialogs[0].items[PasswordFieldItem].Data), static_cast<size_t>(TumblerFirstLength));
        EXPECT_STREQ(host.dialogs[1].items[PasswordFieldItem].Data, "");
    }
}

// The same host serves two runs, so host.dialogs gathers three showings; the third, the second
// run's first, must match the table's layout despite everything the first run changed.
TEST(Tumbler, ASecondRunStartsFromTheTableAgain)
{
    FakeHost host;
    TumblerRun run{host, {}};
    const auto changeEverything = [](DialogItem* items) {
        Select(items, LettersBoxItem, false);
        Select(items, LowerCaseItem, true);
        Select(items, BothCasesItem, false);
        Select(items, DigitsBoxItem, false);
        strcpy(items[SymbolsFieldItem].Data, "!?");
        strcpy(items[LengthFieldItem].Data, "20");
    };
    EXPECT_EQ(run({{changeEverything, MoreButtonItem}, {nullptr, ExitButtonItem}}), 0);
    EXPECT_EQ(run({{nullptr, ExitButtonItem}}), 0);
    ASSERT_EQ(host.dialogs.size(), 3u);
    ExpectFirstShowing(host, host.dialogs[2]);
}

TEST(Tumbler, ArgumentsAfterTheModuleNameChangeNothing)
{
    // FarMain gets one, two or all four entries, yet the run behaves as with the module's path
    // alone.
    const char* const withArguments[] = {"/modules/tumbler.so", "-length", "20", "upper"};
    for (intptr_t count : {1, 2, 4}) {
        SCOPED_TRACE("count " + std::to_string(count));
        FakeHost host;
        TumblerRun run{host, {}};
        EXPECT_EQ(run({{nullptr, MoreButtonItem}, {nullptr, ExitButtonItem}}, count, withArguments), 0);
        ASSERT_EQ(host.dialogs.size(), 2u);
        ExpectFirstShowing(host, host.dialogs[0]);
    }
}

} // namespace
