// The new-character reveal.

#include "views/popup/new_character_popup/layer/new_character_popup_layer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controller/data_controller.h"
#include "engine/label/LabelTTF.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/character_static.h"
#include "support/ui/UiEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/new_character_popup/entity/new_character_popup_info_icon.h"

namespace {

// Counts the callbacks of the reveal.
class Listener : public engine::Ref {
public:
    // Notes at the moment of the call whether a popup is still on screen, which a check after the
    // stepping could no longer tell.
    void OnClosed() {
        ++calls;
        open_when_called = PopupController::IsExistPopupOnScreen();
    }
    int calls = 0;
    // Starts as true so that a callback that never came cannot pass for one that came after
    // closing.
    bool open_when_called = true;
};

// Holds one popup that the tests may reveal more than once; the reference kept here lets them read
// its nodes after it has closed.
class NewCharacterPopupTest : public ::testing::Test {
protected:
    NewCharacterPopupTest() {
        scene_ = BaseScene::create();
        h().Run(scene_.get());
        popup_ = engine::RefPtr<NewCharacterPopupLayer>::adopt(new NewCharacterPopupLayer);
        EXPECT_TRUE(popup_->initWithDelegate(nullptr));
        listener_ = engine::RefPtr<Listener>::adopt(new Listener);
    }
    testing_support::Harness& h() { return env_.harness(); }
    CharacterStatic* Character(const char* key) {
        return engine::as<CharacterStatic>(
            DataController::SharedController()->model()->FindStaticDataBySystemKey("characters", key));
    }
    // The record and callback are set before opening and again for each reveal, because the popup
    // drops its target once it has called back. The one frame stepped here counts towards the
    // timings in the tests.
    void Reveal(CharacterStatic* character) {
        popup_->ResetByCharacterStatic(character, listener_.get(), engine::voidHandler(&Listener::OnClosed));
        popup_->OpenPopup(true, true);
        h().StepFrames(1);
    }
    int Effects(const char* name) {
        const std::vector<std::string> effects = env_.Effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), name));
    }

    // Declared first, so it is built before the scene and popup and destroyed after their
    // references are released.
    testing_support::UiEnvironment env_;
    engine::RefPtr<BaseScene> scene_;
    engine::RefPtr<NewCharacterPopupLayer> popup_;
    engine::RefPtr<Listener> listener_;
};

TEST_F(NewCharacterPopupTest, RevealClosesByItselfAndCallsBackOnceAfterClosing) {
    Reveal(Character("ch_hana"));
    EXPECT_EQ(popup_->info_icon()->name_label()->getString(), "한하나");
    EXPECT_EQ(popup_->info_icon()->job_label()->getString(), "탐정");
    // No opening sound: the reveal's own.
    EXPECT_EQ(Effects("popup_open"), 0);
    h().StepFrames(2);
    EXPECT_EQ(Effects("new_character"), 1);
    // With the frames already stepped this reaches frame 203, still before the close. The next 30
    // reach 233, so the callback falls between the two.
    h().StepFrames(200);
    EXPECT_EQ(listener_->calls, 0);
    h().StepFrames(30);
    EXPECT_EQ(listener_->calls, 1);
    EXPECT_FALSE(listener_->open_when_called);
    EXPECT_EQ(popup_->target(), nullptr);
    // Longer than a whole reveal, so a second callback from a repeated or leftover action would
    // show up.
    h().StepFrames(240);
    EXPECT_EQ(listener_->calls, 1);
}

TEST_F(NewCharacterPopupTest, SlideDistancesFollowTheCharacterShown) {
    // A second character of another width than the first.
    h().AddPicture("ch_min_new.png", 200, 400);
    h().AddPicture("ch_min_new_back.png", 200, 400);
    const float win_width = h().WinSize().width;
    Reveal(Character("ch_hana"));
    h().StepFrames(230);
    // Just off the left edge, then in by its width and 158 and 34 more.
    EXPECT_FLOAT_EQ(popup_->character()->getPositionX(), -180 + 360 + 158 + 34);
    EXPECT_FLOAT_EQ(popup_->shadow()->getPositionX(), win_width + 180 - 360 - 32);
    // The same popup shows a picture 200 wide after one 360 wide. The character should stop at
    // -100 + 200 + 158 + 34 = 292; a slide that kept the first width would carry it to 452.
    Reveal(Character("ch_min"));
    h().StepFrames(230);
    EXPECT_FLOAT_EQ(popup_->character()->getPositionX(), -100 + 200 + 158 + 34);
    EXPECT_FLOAT_EQ(popup_->shadow()->getPositionX(), win_width + 100 - 200 - 32);
    EXPECT_EQ(listener_->calls, 2);
}

TEST_F(NewCharacterPopupTest, WithoutARecordItShowsNothingAndGoesOnAtOnce) {
    // With no character there is no reveal to wait for: the callback has come by the third frame,
    // against more than 200 for a normal one. The name label still exists but is empty.
    Reveal(nullptr);
    h().StepFrames(2);
    EXPECT_EQ(listener_->calls, 1);
    EXPECT_EQ(popup_->character(), nullptr);
    EXPECT_EQ(popup_->info_icon()->name_label()->getString(), "");
}

TEST_F(NewCharacterPopupTest, CallbackWithoutTargetCallsNobody) {
    // A handler without an object to call it on must be skipped. The 240 frames outlast a normal
    // reveal, so the popup has closed by itself when the checks run.
    popup_->ResetByCharacterStatic(Character("ch_hana"), nullptr, engine::voidHandler(&Listener::OnClosed));
    popup_->OpenPopup(true, true);
    h().StepFrames(240);
    EXPECT_FALSE(PopupController::IsExistPopupOnScreen());
    EXPECT_EQ(listener_->calls, 0);
}

}  // namespace
