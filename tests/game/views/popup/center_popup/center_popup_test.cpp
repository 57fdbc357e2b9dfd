/*
 * Checks the centred dialogs: message dialogs with one or two buttons, lists of two or three
 * choices, a picture dialog, the quit question and the request for a review. A test builds a
 * dialog, calls its Init with the target and member handlers, opens it through the fixture and
 * taps a button in the simulated window. The Owner object records the handler calls and their
 * senders, while the popup stack shows whether the dialog has closed. The quit and review dialogs
 * take no owner; they are judged by the director's state, the saved review flag, the logged events
 * and the requested store page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "support/ui/UiEnvironment.h"
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/popup/center_popup/center_pop_b_type.h"
#include "views/popup/center_popup/center_pop_c_type.h"
#include "views/popup/center_popup/center_pop_d_type.h"
#include "views/popup/center_popup/exit_popup.h"
#include "views/popup/center_popup/review_popup_layer.h"

using Names = std::vector<std::string>;

namespace {

// The owner of a dialog: records which member was called, with what.
class Owner : public engine::Ref {
public:
    void First(engine::Ref* sender) { Hear("first", sender); }
    void Second(engine::Ref* sender) { Hear("second", sender); }
    void Third(engine::Ref* sender) { Hear("third", sender); }
    // Records the call before running the hook, so a hook that opens another dialog finds this
    // call already in the list. An empty hook is skipped.
    void Hear(const char* what, engine::Ref* sender) {
        calls.push_back(what);
        senders.push_back(sender);
        if (then) then();
    }
    Names calls;
    std::vector<engine::Ref*> senders;
    // Optional action run inside each handler call, used to open a dialog while another is still
    // dealing with its button.
    std::function<void()> then;
};

// A bridge whose store page opens, or not, as told.
class StoreBridge : public DesktopActivityBridge {
public:
    explicit StoreBridge(bool opens) : opens_(opens) {}
    // Keeps the address and returns the preset answer, so no real page is opened and both outcomes
    // can be tested.
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return opens_;
    }
    std::vector<std::string> urls;

private:
    bool opens_;
};

// Gives each test a running scene with its popup controller and a fresh Owner. The scene has to
// run before a dialog is opened, since dialogs are shown on it.
class CenterPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
        owner_ = engine::RefPtr<Owner>::adopt(new Owner);
    }
    testing_support::Harness& h() { return env_.harness(); }
    engine::Array* Stack() const { return scene_->popup_controller()->popups(); }
    template <class T>
    T* Open(T* popup) {
        // Opening comes before the release: the open dialog is then held by the popup system, and
        // the reference made by new can be given up. The returned pointer must not be followed
        // after the dialog closes unless someone else keeps a reference.
        popup->OpenPopup(true, true);
        popup->release();
        return popup;
    }
    // The position is relative to the node's parent, so it can be compared with layout numbers
    // whatever the window size.
    static engine::Point InPanel(const engine::Node* node) { return node->getPosition(); }
    static std::string Text(const engine::LabelTTF* label) { return label ? label->getString() : "<none>"; }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    engine::RefPtr<Owner> owner_;
};

TEST_F(CenterPopupTest, YesNoDialogCallsThePressedMemberWithItselfThenCloses) {
    auto* dialog = new CenterPopAType;
    // The first handler belongs to the yes button and the second to the no button.
    dialog->Init(owner_.get(), "message", engine::objectHandler(&Owner::First),
                 engine::objectHandler(&Owner::Second));
    Open(dialog);
    EXPECT_EQ(dialog->panel()->getPosition(),
              engine::Point(h().WinSize().width / 2, h().WinSize().height / 2));
    EXPECT_EQ(InPanel(dialog->no_item()), engine::Point(130, 60));
    EXPECT_EQ(InPanel(dialog->yes_item()), engine::Point(360, 60));
    EXPECT_EQ(InPanel(dialog->close_item()), engine::Point(460, 350));
    EXPECT_EQ(Text(dialog->no_label()), "否");
    EXPECT_EQ(Text(dialog->yes_label()), "是");
    EXPECT_EQ(Text(dialog->message_label()), "message");
    EXPECT_EQ(dialog->message_label()->getColor(), engine::Color3B(0, 0, 0));

    h().TapNode(dialog->yes_item());
    EXPECT_EQ(owner_->calls, (Names{"first"}));
    // The sender is the dialog, not the pressed button. Only the pointer values are compared, so
    // it does not matter that the dialog has closed by now.
    EXPECT_EQ(owner_->senders, (std::vector<engine::Ref*>{dialog}));
    EXPECT_EQ(Stack()->count(), 0u);
    // One sound for opening and one for the press; closing adds none of its own.
    EXPECT_EQ(env_.Effects(), (Names{"popup_open", "button_click1"}));
}

TEST_F(CenterPopupTest, NoButtonWithoutMemberAndCloseButtonOnlyClose) {
    auto* dialog = new CenterPopAType;
    // A null member is allowed for the no button here: the press closes the dialog without a
    // failed check, as the last line of this test confirms.
    dialog->Init(owner_.get(), "m", engine::objectHandler(&Owner::First), nullptr);
    h().TapNode(Open(dialog)->no_item());
    EXPECT_TRUE(owner_->calls.empty());
    EXPECT_EQ(Stack()->count(), 0u);

    auto* other = new CenterPopAType;
    other->Init(owner_.get(), "m", engine::objectHandler(&Owner::First),
                engine::objectHandler(&Owner::Second));
    // Both handlers are set this time, so an empty call list shows that the close button goes to
    // neither of them.
    h().TapNode(Open(other)->close_item());
    EXPECT_TRUE(owner_->calls.empty());
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(CenterPopupTest, DialogCallbackOpensTheNextDialogWhichThenWorks) {
    auto* first = new CenterPopAType;
    first->Init(owner_.get(), "first", engine::objectHandler(&Owner::First), nullptr);
    CenterPopAType* next = nullptr;
    owner_->then = [&] {
        // The hook runs again when the second dialog's button is pressed. Without this guard that
        // press would open a third dialog and the stack would not end empty.
        if (next) return;
        next = new CenterPopAType;
        next->Init(owner_.get(), "next", engine::objectHandler(&Owner::Second), nullptr);
        Open(next);
    };
    h().TapNode(Open(first)->yes_item());
    ASSERT_NE(next, nullptr);
    // The next dialog is opened from within the first one's handler, so the closing must remove
    // the first and leave the newcomer. One entry, and the right one, shows that it did.
    ASSERT_EQ(Stack()->count(), 1u);
    EXPECT_EQ(Stack()->objectAtIndex(0), next);
    EXPECT_TRUE(next->isRunning());
    // The blocker must still be up for the second dialog, even though the first one's closing
    // comes in between.
    EXPECT_TRUE(scene_->popup_controller()->IsBlockShown());
    // Its buttons take touches, the blocker under it does not steal them.
    h().TapNode(next->yes_item());
    EXPECT_EQ(owner_->calls, (Names{"first", "second"}));
    EXPECT_EQ(Stack()->count(), 0u);
}

TEST_F(CenterPopupTest, OneButtonDialog) {
    auto* dialog = new CenterPopAOneType;
    dialog->Init(owner_.get(), "note", engine::objectHandler(&Owner::First));
    Open(dialog);
    const engine::Size panel = dialog->panel()->getContentSize();
    // With the anchor at the middle of the top edge, checked below, this point is where the
    // button's top sits, not its centre.
    EXPECT_EQ(InPanel(dialog->yes_item()), engine::Point(panel.width / 2, panel.height / 2.8f));
    EXPECT_EQ(dialog->yes_item()->getAnchorPoint(), engine::Point(0.5f, 1));
    EXPECT_EQ(Text(dialog->label()), "닫기");
    // The label is changed after opening and read again through the dialog, so this holds whether
    // the label is altered or replaced.
    dialog->MakeButtonLabels("확인");
    EXPECT_EQ(Text(dialog->label()), "확인");
    // Hiding the close button leaves the other button as it was: the tap below still calls the
    // handler and closes the dialog.
    dialog->SetCloseButtonVisible(false);
    EXPECT_FALSE(dialog->close_item()->isVisible());
    h().TapNode(dialog->yes_item());
    EXPECT_EQ(owner_->calls, (Names{"first"}));
    EXPECT_EQ(Stack()->count(), 0u);
}

TEST_F(CenterPopupTest, ChoiceDialogsCallExactlyThePressedChoice) {
    // A press closes the dialog, so each choice gets a new one, and the records are cleared to
    // hold just that press.
    for (int pressed = 0; pressed < 3; ++pressed) {
        owner_->calls.clear();
        owner_->senders.clear();
        auto* dialog = new CenterPopCType;
        dialog->Init(owner_.get(), "a", "b", "c", engine::objectHandler(&Owner::First),
                     engine::objectHandler(&Owner::Second), engine::objectHandler(&Owner::Third));
        Open(dialog);
        EXPECT_EQ(InPanel(dialog->first_item()), engine::Point(246, 380));
        EXPECT_EQ(InPanel(dialog->third_item()), engine::Point(246, 100));
        EXPECT_EQ(InPanel(dialog->close_item()), engine::Point(460, 480));
        EXPECT_EQ(dialog->second_label()->getColor(), engine::Color3B(0, 0, 0));
        // The order of the items matches the order of the expected names below, so one index picks
        // both the button to tap and the handler that must answer.
        engine::MenuItemSprite* items[] = {dialog->first_item(), dialog->second_item(), dialog->third_item()};
        h().TapNode(items[pressed]);
        const char* expected[] = {"first", "second", "third"};
        EXPECT_EQ(owner_->calls, (Names{expected[pressed]}));
        EXPECT_EQ(owner_->senders, (std::vector<engine::Ref*>{dialog}));
        EXPECT_EQ(Stack()->count(), 0u);
    }
    auto* two = new CenterPopBType;
    two->Init(owner_.get(), "yes", "no", engine::objectHandler(&Owner::First),
              engine::objectHandler(&Owner::Second));
    Open(two);
    EXPECT_EQ(InPanel(two->first_item()), engine::Point(246, 240));
    EXPECT_EQ(Text(two->second_label()), "no");
    // The last pass of the loop left "third" in the list, which would spoil the comparison below.
    owner_->calls.clear();
    h().TapNode(two->second_item());
    EXPECT_EQ(owner_->calls, (Names{"second"}));
}

TEST_F(CenterPopupTest, ChoiceWithoutTargetOrMemberIsAFailedCheckAndStillCloses) {
    auto* no_target = new CenterPopBType;
    // The handlers are given but there is no object to call them on; the dialog further down has
    // the opposite gap, a target without a member. Either one must lead to a report and a closed
    // dialog, not a call.
    no_target->Init(nullptr, "a", "b", engine::objectHandler(&Owner::First),
                    engine::objectHandler(&Owner::Second));
    h().TapNode(Open(no_target)->first_item());
    auto* no_member = new CenterPopDType;
    no_member->Init(owner_.get(), "acvm_noti_01_01.png", "ok", nullptr);
    h().TapNode(Open(no_member)->item());
    // The reports come in the order of the taps, so the first names the two-choice dialog and the
    // second the picture dialog.
    const Names asserts = h().AssertTexts();
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("views/popup/center_popup/center_pop_b_type function:OnFirBtnTouched"),
              std::string::npos);
    EXPECT_NE(asserts[1].find("views/popup/center_popup/center_pop_d_type function:OnBtnTouched"),
              std::string::npos);
    EXPECT_TRUE(owner_->calls.empty());
    EXPECT_EQ(Stack()->count(), 0u);
}

TEST_F(CenterPopupTest, PictureDialogShowsItsPicture) {
    auto* dialog = new CenterPopDType;
    dialog->Init(owner_.get(), "acvm_noti_01_01.png", "받기", engine::objectHandler(&Owner::First));
    Open(dialog);
    EXPECT_EQ(dialog->picture_name(), "acvm_noti_01_01.png");
    // The stored name alone would not prove that the picture was loaded; a texture does.
    EXPECT_NE(dialog->picture()->getTexture(), nullptr);
    EXPECT_EQ(InPanel(dialog->picture()), engine::Point(245, 320));
    EXPECT_EQ(InPanel(dialog->item()), engine::Point(246, 100));
    EXPECT_EQ(Text(dialog->label()), "받기");
    h().TapNode(dialog->item());
    EXPECT_EQ(owner_->calls, (Names{"first"}));
}

TEST_F(CenterPopupTest, QuitConfirmation) {
    // Three separate dialogs try no, the back key and yes. Yes comes last because it ends the
    // director, after which the checks for a game still running would be meaningless.
    auto* quit = new ExitPopup;
    quit->Init();
    Open(quit);
    EXPECT_EQ(quit->message(), "게임을 종료할까요?");
    EXPECT_TRUE(quit->controlled_by_back());
    h().TapNode(quit->no_item());
    EXPECT_FALSE(h().director().isEnded());

    auto* by_back = new ExitPopup;
    by_back->Init();
    Open(by_back);
    // The back key closes the question and counts as a refusal: the stack is empty and the
    // director goes on.
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_FALSE(h().director().isEnded());

    auto* yes = new ExitPopup;
    yes->Init();
    h().TapNode(Open(yes)->yes_item());
    EXPECT_TRUE(h().director().isEnded());
}

TEST_F(CenterPopupTest, ReviewAcceptedOnceTheStorePageOpens) {
    auto bridge = std::make_unique<StoreBridge>(true);
    // The plain pointer is taken before the bridge is moved away, since the unique pointer is
    // empty afterwards. It stays usable while the installed bridge lives.
    StoreBridge* store = bridge.get();
    ActivityBridge::Install(std::move(bridge));
    auto* review = new ReviewPopupLayer;
    review->Init();
    Open(review);
    EXPECT_EQ(Text(review->yes_label()), "리뷰 쓰기");
    EXPECT_EQ(Text(review->no_label()), "다음에");
    h().TapNode(review->yes_item());
    EXPECT_EQ(store->urls, (std::vector<std::string>{"market://details?id=com.pelumora.velto"}));
    // The flag and the event follow the successful opening of the page; the next test shows that
    // neither appears when it fails.
    EXPECT_TRUE(DataController::SharedController()->IsCompleteReview());
    EXPECT_EQ(env_.Events(), (Names{"write_review confirm=1"}));
    // Saved at once.
    DataController::PurgeController();
    EXPECT_TRUE(DataController::SharedController()->IsCompleteReview());
}

TEST_F(CenterPopupTest, ReviewStaysUndoneWhenTheStorePageDoesNotOpen) {
    // The press is the same as in the test before; only the bridge's answer differs. The dialog
    // still closes, but the review is not marked as done and nothing is logged.
    ActivityBridge::Install(std::make_unique<StoreBridge>(false));
    auto* review = new ReviewPopupLayer;
    review->Init();
    h().TapNode(Open(review)->yes_item());
    EXPECT_FALSE(DataController::SharedController()->IsCompleteReview());
    EXPECT_TRUE(env_.Events().empty());
    EXPECT_EQ(Stack()->count(), 0u);
}

TEST_F(CenterPopupTest, ReviewLaterLogsTheRefusalAndCloseOrBackSayNothing) {
    auto* later = new ReviewPopupLayer;
    later->Init();
    h().TapNode(Open(later)->no_item());
    // A refusal is logged with confirm=0 and leaves the review flag unset.
    EXPECT_EQ(env_.Events(), (Names{"write_review confirm=0"}));
    EXPECT_FALSE(DataController::SharedController()->IsCompleteReview());

    auto* closed = new ReviewPopupLayer;
    closed->Init();
    h().TapNode(Open(closed)->close_item());
    auto* backed = new ReviewPopupLayer;
    backed->Init();
    Open(backed);
    h().PressBack();
    // The list still holds the single entry from the first dialog, so neither the close button nor
    // the back key has logged a refusal of its own.
    EXPECT_EQ(env_.Events(), (Names{"write_review confirm=0"}));
    EXPECT_EQ(Stack()->count(), 0u);
}

}  // namespace
