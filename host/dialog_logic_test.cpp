/* dialog_logic_test.cpp: the dialog's behaviour as tables of key sequences
 * against the password generator's items: focus movement, radio groups,
 * check boxes, editing, closing keys and what is written back. */
#include "host/dialog_logic.h"
#include "tests/dialog_test_items.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<DialogInput>;

Keys operator+(Keys a, const Keys& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Keys Next = {{DialogAction::Next, 0}};
const Keys Prev = {{DialogAction::Previous, 0}};
const Keys Left = {{DialogAction::Left, 0}};
const Keys Right = {{DialogAction::Right, 0}};
const Keys Home = {{DialogAction::Home, 0}};
const Keys End = {{DialogAction::End, 0}};
const Keys Backspace = {{DialogAction::Backspace, 0}};
const Keys Delete = {{DialogAction::Delete, 0}};
const Keys Enter = {{DialogAction::Enter, 0}};
const Keys Esc = {{DialogAction::Cancel, 0}};
const Keys Space = {{DialogAction::Character, L' '}};

Keys Repeat(const Keys& keys, int times)
{
    Keys all;
    for (int i = 0; i < times; ++i)
        all = all + keys;
    return all;
}

Keys Typed(const std::wstring& text)
{
    Keys keys;
    for (wchar_t c : text)
        keys.push_back({DialogAction::Character, c});
    return keys;
}

/* Feeds keys one by one, stopping at the first that closes the dialog. */
DialogOutcome Play(DialogModel& model, const Keys& keys)
{
    DialogOutcome last = DialogOutcome::Continue;
    for (const DialogInput& key : keys) {
        last = DialogHandle(model, key);
        if (last == DialogOutcome::Closed)
            break;
    }
    return last;
}

std::string Cp866(const std::wstring& text)
{
    std::string bytes;
    EXPECT_TRUE(WideTextToCp866(text, &bytes));
    return bytes;
}

class PasswordDialog : public ::testing::Test {
protected:
    std::vector<DialogItem> items = PasswordDialogItems();
    DialogModel model = DialogOpen(items.data(), static_cast<int>(items.size()));
};

TEST_F(PasswordDialog, FocusMovesAmongFocusableItemsAndWraps)
{
    const struct {
        const char* name;
        Keys keys;
        int focus;
    } cases[] = {
        {"starts on the item with focus set", {}, PasswordFieldItem},
        {"next reaches the buttons", Next, MoreButtonItem},
        {"next wraps past the frame and the label", Repeat(Next, 3), LengthFieldItem},
        {"previous skips the password label", Prev, SymbolsFieldItem},
        {"previous walks the radio buttons", Repeat(Prev, 4), LowerCaseItem},
        {"previous reaches the first field", Repeat(Prev, 7), LengthFieldItem},
        {"previous wraps to the last button", Repeat(Prev, 8), ExitButtonItem},
        {"a full round comes back", Repeat(Next, 10), PasswordFieldItem},
        {"next then previous", Next + Prev, PasswordFieldItem},
        {"edit keys leave the focus alone", Left + Home + End + Right + Backspace, PasswordFieldItem},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(Play(m, c.keys), DialogOutcome::Continue) << c.name;
        EXPECT_EQ(m.focus, c.focus) << c.name;
    }
}

TEST(DialogFocus, StartsOnTheFirstFocusableItemWhenNoneHasFocus)
{
    std::vector<DialogItem> items = PasswordDialogItems();
    items[PasswordFieldItem].Focus = 0;
    EXPECT_EQ(DialogOpen(items.data(), static_cast<int>(items.size())).focus, LengthFieldItem);

    std::vector<DialogItem> labels = {MakeItem(ItemBox, 0, 0, 9, 4, 0, L"t"), MakeItem(ItemText, 1, 1, 0, 0, 0, L"x")};
    DialogModel none = DialogOpen(labels.data(), 2);
    EXPECT_EQ(none.focus, -1);
    EXPECT_EQ(Play(none, Next + Space + Typed(L"a")), DialogOutcome::Continue);
    EXPECT_EQ(Play(none, Enter), DialogOutcome::Closed);
    EXPECT_EQ(none.result, -1) << "no item closed it";
}

TEST_F(PasswordDialog, SpaceTogglesCheckBoxesAndChoosesOneRadioOfTheGroup)
{
    /* Expected selected states of items 3 to 7: Letters, upper, lower, both, Digits. */
    const struct {
        const char* name;
        Keys keys;
        std::vector<bool> selected;
    } cases[] = {
        {"as opened", {}, {true, false, false, true, true}},
        {"choose upper case", Repeat(Prev, 5) + Space, {true, true, false, false, true}},
        {"choose lower case", Repeat(Prev, 4) + Space, {true, false, true, false, true}},
        {"choosing the chosen one keeps it", Repeat(Prev, 3) + Space + Space, {true, false, false, true, true}},
        {"upper, then lower", Repeat(Prev, 5) + Space + Next + Space, {true, false, true, false, true}},
        {"clear Letters", Repeat(Prev, 6) + Space, {false, false, false, true, true}},
        {"clear and check Letters again", Repeat(Prev, 6) + Space + Space, {true, false, false, true, true}},
        {"clear Digits", Repeat(Prev, 2) + Space, {true, false, false, true, false}},
        {"space on a button does nothing", Next + Space, {true, false, false, true, true}},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        Play(m, c.keys);
        std::vector<bool> selected;
        for (int i = LettersBoxItem; i <= DigitsBoxItem; ++i)
            selected.push_back(m.states[i].selected);
        EXPECT_EQ(selected, c.selected) << c.name;
    }
}

TEST(DialogRadioGroups, AGroupFlagOrAnotherItemEndsTheGroup)
{
    /* Two groups side by side, then a third after a label: choosing in one
     * leaves the others alone. */
    std::vector<DialogItem> items = {
        MakeItem(ItemRadioButton, 1, 1, 0, 0, ItemGroupStart, L"a1", ItemFocusOn, 1),
        MakeItem(ItemRadioButton, 1, 2, 0, 0, 0, L"a2"),
        MakeItem(ItemRadioButton, 1, 3, 0, 0, ItemGroupStart, L"b1", 0, 1),
        MakeItem(ItemRadioButton, 1, 4, 0, 0, 0, L"b2"),
        MakeItem(ItemText, 1, 5, 0, 0, 0, L"label"),
        MakeItem(ItemRadioButton, 1, 6, 0, 0, 0, L"c1", 0, 1),
        MakeItem(ItemRadioButton, 1, 7, 0, 0, 0, L"c2"),
    };
    DialogModel model = DialogOpen(items.data(), static_cast<int>(items.size()));
    Play(model, Repeat(Next, 3) + Space); /* b2 */
    Play(model, Repeat(Next, 2) + Space); /* c2 */
    Play(model, Repeat(Next, 2) + Space); /* a2 */
    std::vector<bool> selected;
    for (const ItemState& s : model.states)
        selected.push_back(s.selected);
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false, true, false, false, true}));
}

TEST_F(PasswordDialog, EditingKeys)
{
    const struct {
        const char* name;
        Keys keys;
        std::string text; /* code page 866 */
        int cursor;
    } cases[] = {
        {"cursor starts at the end", {}, "aB3dE6gH", 8},
        {"typing appends", Typed(L"x1"), "aB3dE6gHx1", 10},
        {"backspace deletes before the cursor", Backspace + Backspace, "aB3dE6", 6},
        {"home then delete", Home + Delete, "B3dE6gH", 0},
        {"insert in the middle", Home + Right + Right + Typed(L"-"), "aB-3dE6gH", 3},
        {"left then backspace", Left + Left + Backspace, "aB3dEgH", 5},
        {"backspace at the start does nothing", Home + Backspace, "aB3dE6gH", 0},
        {"delete at the end does nothing", End + Delete, "aB3dE6gH", 8},
        {"right stops at the end", Repeat(Right, 3), "aB3dE6gH", 8},
        {"left stops at the start", Repeat(Left, 12), "aB3dE6gH", 0},
        {"space is typed, not toggled", Space, "aB3dE6gH ", 9},
        {"Cyrillic is stored as its code page byte", Typed(L"Жё"), "aB3dE6gH\x86\xf1", 10},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(Play(m, c.keys), DialogOutcome::Continue) << c.name;
        EXPECT_EQ(m.states[PasswordFieldItem].text, c.text) << c.name;
        EXPECT_EQ(m.states[PasswordFieldItem].cursor, c.cursor) << c.name;
    }
}

TEST_F(PasswordDialog, CharactersWithoutAByteAreRefusedAndNotStored)
{
    for (wchar_t c : {L'€', L'é', L'中', static_cast<wchar_t>(0x1F600), L'\t', L'\x7f'}) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(DialogHandle(m, {DialogAction::Character, c}), DialogOutcome::Refused);
        EXPECT_EQ(m.states[PasswordFieldItem].text, "aB3dE6gH");
    }
}

TEST_F(PasswordDialog, LengthFieldTakesANewValue)
{
    Play(model, Repeat(Next, 3) + Backspace + Typed(L"12"));
    EXPECT_EQ(model.focus, LengthFieldItem);
    EXPECT_EQ(model.states[LengthFieldItem].text, "12");
}

TEST_F(PasswordDialog, EditFieldHoldsAtMost511Bytes)
{
    DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
    Play(m, Typed(std::wstring(EditTextLimit - 9, L'x')));
    EXPECT_EQ(m.states[PasswordFieldItem].text.size(), 510u);
    EXPECT_EQ(DialogHandle(m, {DialogAction::Character, L'Я'}), DialogOutcome::Continue);
    EXPECT_EQ(DialogHandle(m, {DialogAction::Character, L'y'}), DialogOutcome::Refused);
    EXPECT_EQ(Play(m, Home + Typed(L"z")), DialogOutcome::Refused) << "inserting is refused too";
    ASSERT_EQ(m.states[PasswordFieldItem].text.size(), 511u);
    EXPECT_EQ(m.states[PasswordFieldItem].text.back(), '\x9f');
    EXPECT_EQ(Play(m, End + Backspace + Typed(L"y")), DialogOutcome::Continue) << "room again after a delete";

    /* Written back with its NUL inside the 512 bytes. */
    Play(m, Enter);
    DialogWriteBack(m, items.data());
    EXPECT_EQ(strnlen(items[PasswordFieldItem].Data, ItemTextSize), 511u);
}

TEST_F(PasswordDialog, EditFieldScrollsWithinItsWidth)
{
    const int width = EditWidth(items[PasswordFieldItem]);
    ASSERT_EQ(width, 39);
    Play(model, Typed(std::wstring(42, L'x'))); /* 50 bytes, cursor after the last */
    EXPECT_EQ(model.states[PasswordFieldItem].scroll, 50 - width + 1);
    Play(model, Home);
    EXPECT_EQ(model.states[PasswordFieldItem].scroll, 0);
    Play(model, Repeat(Right, 39));
    EXPECT_EQ(model.states[PasswordFieldItem].scroll, 1) << "the cursor's cell stays in view";
    Play(model, End + Repeat(Backspace, 30));
    EXPECT_EQ(model.states[PasswordFieldItem].scroll, 0) << "a short text shows whole";
}

TEST_F(PasswordDialog, EnterAndEscClose)
{
    const struct {
        const char* name;
        Keys keys;
        int result;
    } cases[] = {
        {"enter in the password field presses the default button", Enter, MoreButtonItem},
        {"enter in the length field", Repeat(Next, 3) + Enter, MoreButtonItem},
        {"enter on a check box", Repeat(Prev, 6) + Enter, MoreButtonItem},
        {"enter on a radio button", Repeat(Prev, 5) + Enter, MoreButtonItem},
        {"enter on the default button", Next + Enter, MoreButtonItem},
        {"enter on the other button presses it", Next + Next + Enter, ExitButtonItem},
        {"space on the default button presses it", Next + Space, MoreButtonItem},
        {"space on the other button presses it", Next + Next + Space, ExitButtonItem},
        {"esc cancels", Esc, -1},
        {"esc on a button cancels", Next + Next + Esc, -1},
        {"keys after closing are not read", Esc + Next + Enter, -1},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(Play(m, c.keys), DialogOutcome::Closed) << c.name;
        EXPECT_EQ(m.result, c.result) << c.name;
    }
}

TEST_F(PasswordDialog, CopyTakesTheWholeTextOfTheFocusedEditFieldOnly)
{
    const Keys Copy = {{DialogAction::Copy, 0}};
    const std::string longest(EditTextLimit, 'p');
    memcpy(items[PasswordFieldItem].Data, longest.c_str(), longest.size() + 1);
    DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
    ASSERT_GT(longest.size(), static_cast<size_t>(EditWidth(items[PasswordFieldItem])));
    EXPECT_EQ(Play(m, Home + Copy), DialogOutcome::Copy) << "the cursor's place does not matter";
    EXPECT_EQ(DialogCopyText(m), longest) << "more than the field shows";

    EXPECT_EQ(Play(m, Next + Copy), DialogOutcome::Continue) << "on a button nothing is copied";
    EXPECT_EQ(DialogCopyText(m), "");
    EXPECT_EQ(Play(m, Repeat(Prev, 2) + Copy), DialogOutcome::Copy);
    EXPECT_EQ(DialogCopyText(m), "") << "an empty symbols field copies nothing";
}

TEST(DialogClose, EnterWithoutADefaultButtonClosesWithTheFocusedItem)
{
    std::vector<DialogItem> items = {
        MakeItem(ItemEdit, 1, 1, 10, 0, 0, L"", ItemFocusOn),
        MakeItem(ItemButton, 1, 2, 0, 0, 0, L"Go"),
    };
    DialogModel model = DialogOpen(items.data(), 2);
    EXPECT_EQ(Play(model, Enter), DialogOutcome::Closed);
    EXPECT_EQ(model.result, 0);
}

TEST_F(PasswordDialog, WriteBackChangesOnlyEditTextsAndSelectedFields)
{
    const std::vector<DialogItem> before = items;
    Play(model, Repeat(Next, 3) + Backspace + Typed(L"12"));  /* length "12" */
    Play(model, Next + Space);                                /* clear Letters */
    Play(model, Next + Space);                                /* choose upper case */
    Play(model, Repeat(Next, 4) + Typed(L"!№"));              /* symbols */
    Play(model, Next + Home + Delete + Delete);               /* password */
    ASSERT_EQ(Play(model, Enter), DialogOutcome::Closed);
    DialogWriteBack(model, items.data());

    EXPECT_STREQ(items[LengthFieldItem].Data, "12");
    EXPECT_STREQ(items[SymbolsFieldItem].Data, Cp866(L"!№").c_str());
    EXPECT_STREQ(items[PasswordFieldItem].Data, "3dE6gH");
    EXPECT_EQ(items[LettersBoxItem].Selected, 0);
    EXPECT_NE(items[UpperCaseItem].Selected, 0);
    EXPECT_EQ(items[BothCasesItem].Selected, 0);
    EXPECT_EQ(items[DigitsBoxItem].Selected, ItemSelectedOn) << "an unchanged state keeps its own value";
    for (size_t i = 0; i < items.size(); ++i) {
        DialogItem expected = before[i];
        expected.Selected = items[i].Selected;
        if (items[i].Type == ItemEdit)
            memcpy(expected.Data, items[i].Data, strlen(items[i].Data) + 1);
        EXPECT_EQ(memcmp(&expected, &items[i], sizeof expected), 0) << "item " << i << " changed elsewhere";
    }
}

TEST(DialogWriteBack, AnUnterminatedTextIsCutTo511BytesAndTerminated)
{
    DialogItem field = MakeItem(ItemEdit, 0, 0, 9, 0, 0, L"", ItemFocusOn);
    memset(field.Data, 'q', sizeof field.Data);
    DialogModel model = DialogOpen(&field, 1);
    EXPECT_EQ(model.states[0].text.size(), 511u);
    DialogWriteBack(model, &field);
    EXPECT_EQ(field.Data[511], '\0');
    EXPECT_EQ(field.Data[510], 'q');
}

} // namespace
