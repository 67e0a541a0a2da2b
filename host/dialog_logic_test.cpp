/* dialog_logic_test.cpp: the dialog's behaviour as tables of key sequences
 * against a small dialog of every kind of item: focus movement, radio
 * groups, check boxes, editing, closing keys and what is written back. */
#include "host/dialog_logic.h"
#include "tests/dialog_test_items.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<DialogInput>;

// Takes a by value and appends b to that copy, so a table can write sequences such as Next + Space
// without changing either operand; the keys keep their order, a's first.
Keys operator+(Keys a, const Keys& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One-key sequences: each DialogInput pairs an action with a character, and the character is 0 for
// every action but Character. Space is a typed character, not an action of its own, so what it
// does depends on the focused item: it toggles or chooses on check boxes and radios, presses
// buttons, and is typed into edit fields.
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

// Builds the sequence by appending keys to itself times times; zero or a negative count gives an
// empty sequence.
Keys Repeat(const Keys& keys, int times)
{
    Keys all;
    for (int i = 0; i < times; ++i)
        all = all + keys;
    return all;
}

// Gives one Character input per wchar_t of text, in order.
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
    // The result is the outcome of the last key handled, and Continue when keys is empty. A
    // Refused key does not stop the loop, so later keys are still fed and a later key's outcome
    // replaces it. Only Closed stops early, and that is why keys after Esc are never read.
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
    // A failed conversion is recorded as a test failure but does not stop the test; the bytes
    // converted so far are still returned.
    EXPECT_TRUE(WideTextToCp866(text, &bytes));
    return bytes;
}

/* The sample dialog's items, by name. */
enum SampleItem {
    // Each value is the index of its item in SampleDialogItems, so the two lists must keep the
    // same order. SampleItemCount (10) is the number of items.
    FrameItem,
    NameLabelItem,
    NameFieldItem,  /* "abc", focused when opened */
    LoudBoxItem,    /* checked */
    RedItem,        /* the radio group: Red, Green (chosen), Blue */
    GreenItem,
    BlueItem,
    NotesFieldItem, /* empty */
    OkButtonItem,   /* the default button */
    CancelButtonItem,
    SampleItemCount
};

std::vector<DialogItem> SampleDialogItems()
{
    // As used here, MakeItem takes the type, the corners, a flag, the text, and then optional
    // focus, selected and default-button values. Only Red carries ItemGroupStart, so Red, Green
    // and Blue form one group. Both buttons share row 9 and the centre-group flag.
    return {
        MakeItem(ItemBox, 0, 0, 39, 11, 0, L"Sample"),
        MakeItem(ItemText, 2, 1, 0, 0, 0, L"Name:"),
        MakeItem(ItemEdit, 2, 2, 21, 2, 0, L"abc", ItemFocusOn),
        MakeItem(ItemCheckBox, 2, 3, 0, 0, 0, L"Loud", 0, ItemSelectedOn),
        MakeItem(ItemRadioButton, 2, 4, 0, 0, ItemGroupStart, L"Red"),
        MakeItem(ItemRadioButton, 2, 5, 0, 0, 0, L"Green", 0, ItemSelectedOn),
        MakeItem(ItemRadioButton, 2, 6, 0, 0, 0, L"Blue"),
        MakeItem(ItemEdit, 2, 7, 21, 7, 0, L""),
        MakeItem(ItemButton, 0, 9, 0, 0, ItemCenterGroup, L"OK", 0, 0, ItemDefaultOn),
        MakeItem(ItemButton, 0, 9, 0, 0, ItemCenterGroup, L"Cancel"),
    };
}

class SampleDialog : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so items is filled before model is opened on
    // items.data(); declaring model first would open it on an empty vector.
    std::vector<DialogItem> items = SampleDialogItems();
    DialogModel model = DialogOpen(items.data(), static_cast<int>(items.size()));
};

TEST_F(SampleDialog, FocusMovesAmongFocusableItemsAndWraps)
{
    // Each case lists the keys and the item expected to have focus. Focus stops at the eight items
    // from the name field to Cancel, skipping the frame and the label, and each radio button is a
    // stop of its own. Eight Next presses therefore go round once and land back on the name field.
    const struct {
        const char* name;
        Keys keys;
        int focus;
    } cases[] = {
        {"starts on the item with focus set", {}, NameFieldItem},
        {"next reaches the check box", Next, LoudBoxItem},
        {"next walks the radio buttons", Repeat(Next, 3), GreenItem},
        {"next reaches the buttons", Repeat(Next, 6), OkButtonItem},
        {"next wraps past the frame and the label", Repeat(Next, 8), NameFieldItem},
        {"previous wraps to the last button", Prev, CancelButtonItem},
        {"previous reaches the second field", Repeat(Prev, 3), NotesFieldItem},
        {"a full round back comes back", Repeat(Prev, 8), NameFieldItem},
        {"next then previous", Next + Prev, NameFieldItem},
        {"edit keys leave the focus alone", Left + Home + End + Right + Backspace, NameFieldItem},
    };
    for (const auto& c : cases) {
        // A fresh model per case keeps focus and edits from one case out of the next; the
        // fixture's own model is not used here.
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(Play(m, c.keys), DialogOutcome::Continue) << c.name;
        EXPECT_EQ(m.focus, c.focus) << c.name;
    }
}

TEST(DialogFocus, StartsOnTheFirstFocusableItemWhenNoneHasFocus)
{
    std::vector<DialogItem> items = SampleDialogItems();
    // Clearing the name field's focus and setting Green's shows that DialogOpen follows the flag
    // wherever it is; with no flag set, it falls back to the first focusable item, index 2.
    items[NameFieldItem].Focus = 0;
    items[GreenItem].Focus = ItemFocusOn;
    EXPECT_EQ(DialogOpen(items.data(), SampleItemCount).focus, GreenItem) << "the item with focus set";
    items[GreenItem].Focus = 0;
    EXPECT_EQ(DialogOpen(items.data(), SampleItemCount).focus, NameFieldItem) << "none set";

    std::vector<DialogItem> labels = {MakeItem(ItemBox, 0, 0, 9, 4, 0, L"t"), MakeItem(ItemText, 1, 1, 0, 0, 0, L"x")};
    // Only a frame and a label: nothing can take focus, so focus is -1. Moving, Space and typing
    // are then ignored with Continue, and Enter still closes, with no item as the result.
    DialogModel none = DialogOpen(labels.data(), 2);
    EXPECT_EQ(none.focus, -1);
    EXPECT_EQ(Play(none, Next + Space + Typed(L"a")), DialogOutcome::Continue);
    EXPECT_EQ(Play(none, Enter), DialogOutcome::Closed);
    EXPECT_EQ(none.result, -1) << "no item closed it";
}

TEST_F(SampleDialog, SpaceTogglesCheckBoxesAndChoosesOneRadioOfTheGroup)
{
    /* Expected selected states of Loud, Red, Green and Blue. */
    const struct {
        const char* name;
        Keys keys;
        std::vector<bool> selected;
    } cases[] = {
        {"as opened", {}, {true, false, true, false}},
        {"choose red", Repeat(Next, 2) + Space, {true, true, false, false}},
        {"choose blue", Repeat(Next, 4) + Space, {true, false, false, true}},
        {"choosing the chosen one keeps it", Repeat(Next, 3) + Space + Space, {true, false, true, false}},
        {"red, then blue", Repeat(Next, 2) + Space + Repeat(Next, 2) + Space, {true, false, false, true}},
        {"clear Loud", Next + Space, {false, false, true, false}},
        {"clear and check Loud again", Next + Space + Space, {true, false, true, false}},
        {"space on a button changes no state", Repeat(Next, 6) + Space, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        Play(m, c.keys);
        std::vector<bool> selected;
        // Indices 3 to 6 are Loud, Red, Green and Blue, matching the order of the expected
        // vectors.
        for (int i = LoudBoxItem; i <= BlueItem; ++i)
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
    // Opening selects a1, b1 and c1. A group ends at the next ItemGroupStart (b1) or at an item of
    // another kind (the label), so c1 and c2 form a group with no flag of their own.
    DialogModel model = DialogOpen(items.data(), static_cast<int>(items.size()));
    Play(model, Repeat(Next, 3) + Space); /* b2 */
    Play(model, Repeat(Next, 2) + Space); /* c2 */
    Play(model, Repeat(Next, 2) + Space); /* a2 */
    std::vector<bool> selected;
    for (const ItemState& s : model.states)
        selected.push_back(s.selected);
    // Focus starts on a1. Three Next presses reach b2, and choosing it clears b1. Two more skip
    // the label to c2, clearing c1. Two more wrap through a1 to a2, clearing a1. Each group ends
    // with just its second button chosen.
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false, true, false, false, true}));
}

TEST_F(SampleDialog, EditingKeys)
{
    // The expected text is the field's bytes and the cursor is a byte index, starting at the end
    // of "abc". For "insert in the middle": Home gives 0, two Right give 2, '-' goes in before 'c'
    // and the cursor moves to 3. Each of the two Cyrillic letters becomes one byte, so the cursor
    // ends at 3 + 2 = 5.
    const struct {
        const char* name;
        Keys keys;
        std::string text; /* code page 866 */
        int cursor;
    } cases[] = {
        {"cursor starts at the end", {}, "abc", 3},
        {"typing appends", Typed(L"x1"), "abcx1", 5},
        {"backspace deletes before the cursor", Backspace + Backspace, "a", 1},
        {"home then delete", Home + Delete, "bc", 0},
        {"insert in the middle", Home + Right + Right + Typed(L"-"), "ab-c", 3},
        {"left then backspace", Left + Backspace, "ac", 1},
        {"backspace at the start does nothing", Home + Backspace, "abc", 0},
        {"delete at the end does nothing", End + Delete, "abc", 3},
        {"right stops at the end", Repeat(Right, 3), "abc", 3},
        {"left stops at the start", Repeat(Left, 12), "abc", 0},
        {"space is typed, not toggled", Space, "abc ", 4},
        {"Cyrillic is stored as its code page byte", Typed(L"Жё"), "abc\x86\xf1", 5},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(Play(m, c.keys), DialogOutcome::Continue) << c.name;
        EXPECT_EQ(m.states[NameFieldItem].text, c.text) << c.name;
        EXPECT_EQ(m.states[NameFieldItem].cursor, c.cursor) << c.name;
    }
}

TEST_F(SampleDialog, CharactersWithoutAByteAreRefusedAndNotStored)
{
    // A character with no code page byte is refused rather than replaced: the text stays "abc".
    // Tab and the DEL control, and a character beyond 16 bits, are refused as well.
    for (wchar_t c : {L'€', L'é', L'中', static_cast<wchar_t>(0x1F600), L'\t', L'\x7f'}) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(DialogHandle(m, {DialogAction::Character, c}), DialogOutcome::Refused);
        EXPECT_EQ(m.states[NameFieldItem].text, "abc");
    }
}

TEST_F(SampleDialog, AnEmptyFieldTakesText)
{
    // Five Next presses pass Loud and the three radios to Notes. Typing changes only the focused
    // field, so Name keeps "abc".
    Play(model, Repeat(Next, 5) + Typed(L"hi"));
    EXPECT_EQ(model.focus, NotesFieldItem);
    EXPECT_EQ(model.states[NotesFieldItem].text, "hi");
    EXPECT_EQ(model.states[NameFieldItem].text, "abc");
}

TEST_F(SampleDialog, EditFieldHoldsAtMost511Bytes)
{
    DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
    // EditTextLimit - 4 'x's after "abc" give 510 bytes. One more byte, the Cyrillic letter, fills
    // the field to 511. After that, appending or inserting is refused and the text is unchanged:
    // its last byte is still that letter's. Deleting one byte makes room for exactly one again.
    Play(m, Typed(std::wstring(EditTextLimit - 4, L'x')));
    EXPECT_EQ(m.states[NameFieldItem].text.size(), 510u);
    EXPECT_EQ(DialogHandle(m, {DialogAction::Character, L'Я'}), DialogOutcome::Continue);
    EXPECT_EQ(DialogHandle(m, {DialogAction::Character, L'y'}), DialogOutcome::Refused);
    EXPECT_EQ(Play(m, Home + Typed(L"z")), DialogOutcome::Refused) << "inserting is refused too";
    ASSERT_EQ(m.states[NameFieldItem].text.size(), 511u);
    EXPECT_EQ(m.states[NameFieldItem].text.back(), '\x9f');
    EXPECT_EQ(Play(m, End + Backspace + Typed(L"y")), DialogOutcome::Continue) << "room again after a delete";

    /* Written back with its NUL inside the 512 bytes. */
    Play(m, Enter);
    // The 511 bytes and their NUL must fit the item's data, so strnlen within ItemTextSize finds
    // the NUL at 511.
    DialogWriteBack(m, items.data());
    EXPECT_EQ(strnlen(items[NameFieldItem].Data, ItemTextSize), 511u);
}

TEST_F(SampleDialog, EditFieldScrollsWithinItsWidth)
{
    // The field spans columns 2 to 21, so it is 20 cells wide. Typing 47 'x's after "abc" gives 50
    // bytes with the cursor at 50. A scroll of 50 - 20 + 1 = 31 puts the cursor's cell in the
    // field's last column. Twenty Right from Home put the cursor at 20, which needs a scroll of 1.
    // After 40 Backspaces only 10 bytes remain, so the scroll goes back to 0.
    const int width = EditWidth(items[NameFieldItem]);
    ASSERT_EQ(width, 20);
    Play(model, Typed(std::wstring(47, L'x'))); /* 50 bytes, cursor after the last */
    EXPECT_EQ(model.states[NameFieldItem].scroll, 50 - width + 1);
    Play(model, Home);
    EXPECT_EQ(model.states[NameFieldItem].scroll, 0);
    Play(model, Repeat(Right, 20));
    EXPECT_EQ(model.states[NameFieldItem].scroll, 1) << "the cursor's cell stays in view";
    Play(model, End + Repeat(Backspace, 40));
    EXPECT_EQ(model.states[NameFieldItem].scroll, 0) << "a short text shows whole";
}

TEST_F(SampleDialog, EnterAndEscClose)
{
    // result is the index of the item that closed the dialog, or -1 for a cancel. Enter on any
    // item but a button presses the default button. Enter or Space on a button presses that
    // button. Seven Next presses reach Cancel.
    const struct {
        const char* name;
        Keys keys;
        int result;
    } cases[] = {
        {"enter in the first field presses the default button", Enter, OkButtonItem},
        {"enter in the second field", Repeat(Next, 5) + Enter, OkButtonItem},
        {"enter on a check box", Next + Enter, OkButtonItem},
        {"enter on a radio button", Repeat(Next, 2) + Enter, OkButtonItem},
        {"enter on the default button", Repeat(Next, 6) + Enter, OkButtonItem},
        {"enter on the other button presses it", Repeat(Next, 7) + Enter, CancelButtonItem},
        {"space on the default button presses it", Repeat(Next, 6) + Space, OkButtonItem},
        {"space on the other button presses it", Repeat(Next, 7) + Space, CancelButtonItem},
        {"esc cancels", Esc, -1},
        {"esc on a button cancels", Repeat(Next, 7) + Esc, -1},
        {"keys after closing are not read", Esc + Next + Enter, -1},
    };
    for (const auto& c : cases) {
        DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
        EXPECT_EQ(Play(m, c.keys), DialogOutcome::Closed) << c.name;
        EXPECT_EQ(m.result, c.result) << c.name;
    }
}

TEST_F(SampleDialog, CopyTakesTheWholeTextOfTheFocusedEditFieldOnly)
{
    const Keys Copy = {{DialogAction::Copy, 0}};
    const std::string longest(EditTextLimit, 'p');
    // EditTextLimit 'p's plus the NUL are copied into Data, so the field opens holding the longest
    // text it takes. That is wider than the field's 20 cells.
    memcpy(items[NameFieldItem].Data, longest.c_str(), longest.size() + 1);
    DialogModel m = DialogOpen(items.data(), static_cast<int>(items.size()));
    ASSERT_GT(longest.size(), static_cast<size_t>(EditWidth(items[NameFieldItem])));
    EXPECT_EQ(Play(m, Home + Copy), DialogOutcome::Copy) << "the cursor's place does not matter";
    EXPECT_EQ(DialogCopyText(m), longest) << "more than the field shows";

    // Copy's outcome depends on the focused item's type, not on its text. On the OK button (six
    // Next from the name field) it is Continue and nothing is copied. One Previous reaches the
    // empty Notes field, where the outcome is Copy but the copied text is empty.
    EXPECT_EQ(Play(m, Repeat(Next, 6) + Copy), DialogOutcome::Continue) << "on a button nothing is copied";
    EXPECT_EQ(DialogCopyText(m), "");
    EXPECT_EQ(Play(m, Prev + Copy), DialogOutcome::Copy);
    EXPECT_EQ(DialogCopyText(m), "") << "an empty field copies nothing";
}

TEST(DialogClose, EnterWithoutADefaultButtonClosesWithTheFocusedItem)
{
    std::vector<DialogItem> items = {
        MakeItem(ItemEdit, 1, 1, 10, 0, 0, L"", ItemFocusOn),
        MakeItem(ItemButton, 1, 2, 0, 0, 0, L"Go"),
    };
    // With no default button, Enter in the edit field closes with the focused item's own index, 0.
    DialogModel model = DialogOpen(items.data(), 2);
    EXPECT_EQ(Play(model, Enter), DialogOutcome::Closed);
    EXPECT_EQ(model.result, 0);
}

TEST_F(SampleDialog, WriteBackChangesOnlyEditTextsAndSelectedFields)
{
    const std::vector<DialogItem> before = items;
    // Backspace removes the 'c' from "abc", giving "ab12". Two Next then reach Red, and three more
    // reach Notes. Enter in Notes presses OK.
    Play(model, Backspace + Typed(L"12"));            /* name "ab12" */
    Play(model, Repeat(Next, 2) + Space);             /* choose red */
    Play(model, Repeat(Next, 3) + Typed(L"!№"));      /* notes */
    ASSERT_EQ(Play(model, Enter), DialogOutcome::Closed);
    DialogWriteBack(model, items.data());

    EXPECT_STREQ(items[NameFieldItem].Data, "ab12");
    EXPECT_STREQ(items[NotesFieldItem].Data, Cp866(L"!№").c_str());
    EXPECT_NE(items[RedItem].Selected, 0);
    EXPECT_EQ(items[GreenItem].Selected, 0);
    EXPECT_EQ(items[BlueItem].Selected, 0);
    EXPECT_EQ(items[LoudBoxItem].Selected, ItemSelectedOn) << "an unchanged state keeps its own value";
    // Each item is compared byte for byte with its copy from before, after patching in only the
    // new Selected value and the text up to its NUL. Any other change fails, including bytes of
    // Data past the new NUL, which must keep their old values.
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
    // Data is filled with 'q' and has no NUL. Opening keeps only the first 511 bytes, and writing
    // back ends the text with a NUL at index 511.
    memset(field.Data, 'q', sizeof field.Data);
    DialogModel model = DialogOpen(&field, 1);
    EXPECT_EQ(model.states[0].text.size(), 511u);
    DialogWriteBack(model, &field);
    EXPECT_EQ(field.Data[511], '\0');
    EXPECT_EQ(field.Data[510], 'q');
}

} // namespace
