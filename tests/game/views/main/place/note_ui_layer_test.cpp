// The notebook: its bookmark tabs, the note shown, and closing it with the
// story's pending action.

#include "views/main/place/layer/note_ui_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "place_menus_fixture.h"

namespace place_test {
namespace {

// Takes a number of notes by running actions, opens the notebook through the top menu's icon and
// checks which tabs show, what the open note holds and how the page goes away. The helpers boil
// the page down to plain values, a list such as "1", "2*" and the note's text, which the tests
// compare before and after taps. The last test skips the icon: it starts one action that chains
// two notebooks and follows the chain by closing each in turn.
class NotebookTest : public PlaceMenusTest {
public:
    // Registered before a test body runs, so a note using the picture finds it with a known size;
    // the picture test counts on these 200 by 150.
    NotebookTest() { EXPECT_TRUE(h().AddPicture("note_pic.png", 200, 150)); }
    // The tea room with that many notes taken, the notebook opened from the
    // top menu.
    NoteUILayer* OpenWithNotes(int count) {
        EnterTearoom();
        // The actions run in order, so note n is the nth taken and the last is the newest; a count
        // of 0 runs none and opens an empty notebook.
        for (int n = 1; n <= count; ++n) Run(("a_note_" + std::to_string(n)).c_str());
        Top()->FoldButtons(false);
        Tap(Top()->icon_note());
        // Null when no page is open or it is of another kind.
        return dynamic_cast<NoteUILayer*>(Page());
    }
    // The tabs in sight, "3" for note 3 unselected and "3*" selected.
    static std::vector<std::string> Tabs(NoteUILayer* note) {
        std::vector<std::string> tabs;
        // Both forms of a tab are asked separately: if they showed together, the list would hold
        // "1*" and "1" and match no expected row.
        for (int n = 1; n <= NoteUILayer::kTabCount; ++n) {
            if (note->bookmark(n, true)->isVisible()) tabs.push_back(std::to_string(n) + "*");
            if (note->bookmark(n, false)->isVisible()) tabs.push_back(std::to_string(n));
        }
        return tabs;
    }
    static std::string Text(NoteUILayer* note) {
        // With no note open there is no label, which reads as "", the text the row with zero notes
        // expects.
        return note->text_label() ? note->text_label()->getString() : "";
    }
};

TEST_F(NotebookTest, OpensTheNewestOfAFewNotesAndTheFirstOfMany) {
    const struct {
        int notes;
        std::vector<std::string> tabs;
        const char* text;
    } cases[] = {
        {0, {}, ""},
        {1, {"1*"}, "메모 1"},
        {3, {"1", "2", "3*"}, "메모 3"},
        {6, {"1", "2", "3", "4", "5", "6*"}, "메모 6"},
        // Past six the tabs cannot reach the newest.
        {7, {"1*", "2", "3", "4", "5", "6"}, "메모 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        NoteUILayer* note = OpenWithNotes(c.notes);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->user_notes()->count(), static_cast<std::size_t>(c.notes));
        EXPECT_EQ(Tabs(note), c.tabs);
        EXPECT_EQ(Text(note), c.text);
        // Each row counts its notes from nothing, so the process ends before the next row enters
        // the tea room.
        EndProcess();
    }
}

TEST_F(NotebookTest, TabsHangDownThePanelsRightEdge) {
    // Two notes leave the later tabs hidden, yet the loop covers them as well: tabs get their
    // place and tag whether they show or not.
    NoteUILayer* note = OpenWithNotes(2);
    const engine::Size panel = note->panel()->getContentSize();
    const float tab = note->bookmark(1, true)->getContentSize().height;
    for (int n = 1; n <= NoteUILayer::kTabCount; ++n) {
        SCOPED_TRACE(n);
        // Tab 1 lies 44 below the top, and each next one a tab's height plus a gap of 18 lower;
        // tab 3 is at panel.height - 44 - 2 * (tab + 18).
        const float y = panel.height - 44 - (n - 1) * (tab + 18);
        EXPECT_EQ(note->bookmark(n, true)->getPosition(), engine::Point(panel.width - 58, y));
        EXPECT_EQ(note->bookmark(n, false)->getPosition(), engine::Point(panel.width - 16, y));
        // The tag carries both note and form: note 3 has 6 when selected and 7 when not.
        EXPECT_EQ(note->bookmark(n, true)->getTag(), 2 * n);
        EXPECT_EQ(note->bookmark(n, false)->getTag(), 2 * n + 1);
    }
}

TEST_F(NotebookTest, ATabShowsItsNoteWithOrWithoutAPicture) {
    NoteUILayer* note = OpenWithNotes(3);
    const engine::Size panel = note->panel()->getContentSize();
    // Note 3 has no picture: its text takes the whole area.
    EXPECT_EQ(note->picture(), nullptr);
    // The 172 is 122 on the left and 50 on the right; the 154 is 78 below and 76 above.
    EXPECT_EQ(note->text_label()->getDimensions(), engine::Size(panel.width - 172, panel.height - 154));
    EXPECT_EQ(note->text_label()->getPosition(), engine::Point(122, 78));

    Tap(note->bookmark(1, false));
    EXPECT_EQ(Tabs(note), (std::vector<std::string>{"1*", "2", "3"}));
    EXPECT_EQ(Text(note), "메모 1");
    ASSERT_NE(note->picture(), nullptr);
    EXPECT_EQ(note->picture()->getContentSize(), engine::Size(200, 150));
    EXPECT_EQ(note->picture()->getPosition(),
              engine::Point((panel.width - 172) / 2 + 122, panel.height - 76));
    // The picture's height of 150 comes off the text's height, while the width stays.
    EXPECT_EQ(note->text_label()->getDimensions(), engine::Size(panel.width - 172, panel.height - 154 - 150));
    // A selected tab does nothing more.
    Tap(note->bookmark(1, true));
    EXPECT_EQ(Text(note), "메모 1");
    // An index of -1 opens no note, and the old label and picture must both be let go.
    note->OpenBookmark(-1);
    EXPECT_EQ(note->text_label(), nullptr);
    EXPECT_EQ(note->picture(), nullptr);
}

TEST_F(NotebookTest, ATouchOnTheNoteOrTheBackKeyClosesIt) {
    NoteUILayer* note = OpenWithNotes(2);
    h().TapNode(note->text_label());
    h().StepFrames(1);
    EXPECT_EQ(Page(), nullptr);
    // The top menu has to be back in the running scene, as the next tap goes to its icon.
    EXPECT_EQ(Top()->getParent(), Running());
    Tap(Top()->icon_note());
    ASSERT_NE(Page(), nullptr);
    h().PressBack();
    h().StepFrames(1);
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(NotebookTest, ClosingGoesOnWithThePendingActionOnceThePageIsGone) {
    EnterTearoom();
    // Two notes in a row: the first notebook's pending action opens the
    // second, which hands on the chain's last step.
    Manager()->HandleAction(Action("a_note_chain"));
    h().StepFrames(1);
    auto* first = dynamic_cast<NoteUILayer*>(Page());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first), "메모 1");
    // The next step is only held while this notebook is open; closing it sets it off.
    EXPECT_EQ(first->next_action(), Action("a_note_chain_2"));
    Tap(first->return_button());
    auto* second = dynamic_cast<NoteUILayer*>(Page());
    ASSERT_NE(second, nullptr) << "the second note has its notebook";
    EXPECT_NE(second, first);
    std::size_t pages = 0;
    // Each comparison adds 0 or 1, so the sum counts the notebooks directly under the scene.
    for (engine::Node* child : Running()->getChildren())
        pages += dynamic_cast<NoteUILayer*>(child) != nullptr;
    EXPECT_EQ(pages, 1u) << "never two notebooks";
    EXPECT_EQ(Text(second), "메모 2");
    Tap(second->return_button());
    EXPECT_EQ(Page(), nullptr);
    EXPECT_STREQ(Item("it_teacup")->use_place(), "done") << "the chain ran to its end";
    EXPECT_EQ(Top()->getParent(), Running());
}

}  // namespace
}  // namespace place_test
