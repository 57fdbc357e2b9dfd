/*
 * Checks how a scene handles the back key and its own popup stack. The key handler is off until
 * SetKeyEnable; after that a press runs the scene's own action if one was given, and otherwise
 * opens the quit confirmation or closes the one that is open. Other popups on the stack, or a
 * scene change under way, suppress the press. The handler also remembers its open dialog, and the
 * tests check that this pointer is cleared on every way of closing it.
 */
#include "views/base/layer/base_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "views/base/layer/base_scene_key_handler.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/center_popup/exit_popup.h"

using testing_support::ProbePopup;

namespace {

// Stands in for a scene's own back action and counts how often it ran.
class BackCounter : public engine::Ref {
public:
    void OnBack() { ++presses; }
    int presses = 0;
};

class BaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
    }
    testing_support::Harness& h() { return env_.harness(); }
    std::size_t OnStack() const { return scene_->popup_controller()->popups()->count(); }
    // Null both for an empty stack and when some other popup is on top.
    ExitPopup* TopExitPopup() const {
        engine::Array* popups = scene_->popup_controller()->popups();
        return popups->count() ? dynamic_cast<ExitPopup*>(popups->lastObject()) : nullptr;
    }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
};

TEST_F(BaseSceneTest, OwnsItsPopupStackAboveAndItsKeyHandlerSwitchedOff) {
    ASSERT_NE(scene_->popup_controller(), nullptr);
    ASSERT_NE(scene_->key_handler(), nullptr);
    EXPECT_EQ(scene_->key_handler()->getParent(), scene_);
    EXPECT_EQ(scene_->key_handler()->getZOrder(), BaseScene::kKeyHandlerZOrder);
    EXPECT_EQ(scene_->popup_controller()->root_layer()->getZOrder(), BaseScene::kPopupRootZOrder);
    EXPECT_FALSE(scene_->key_handler()->isKeypadEnabled());
    h().PressBack();
    EXPECT_EQ(OnStack(), 0u);
}

TEST_F(BaseSceneTest, BackKeyOpensTheQuitConfirmationClosesItAndOpensANewOne) {
    // Two nulls mean that the scene has no back action of its own, which selects the quit
    // confirmation.
    scene_->SetKeyEnable(true, nullptr, nullptr);
    h().PressBack();
    ExitPopup* first = TopExitPopup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene_->key_handler()->exit_popup(), first);
    EXPECT_TRUE(h().capture().logged("show exit popup"));

    h().PressBack();
    EXPECT_EQ(OnStack(), 0u);
    // The closed dialog is forgotten, not kept as a dangling pointer.
    EXPECT_EQ(scene_->key_handler()->exit_popup(), nullptr);

    h().PressBack();
    ASSERT_NE(TopExitPopup(), nullptr);
    EXPECT_EQ(OnStack(), 1u);
    EXPECT_EQ(scene_->key_handler()->exit_popup(), TopExitPopup());
}

TEST_F(BaseSceneTest, ExitDialogClosedByItsButtonsIsForgottenToo) {
    scene_->SetKeyEnable(true, nullptr, nullptr);
    h().PressBack();
    ExitPopup* popup = TopExitPopup();
    ASSERT_NE(popup, nullptr);
    // Closing by button does not pass through the key handler, yet its pointer must be cleared all
    // the same. Answering no also leaves the director running.
    h().TapNode(popup->no_item());
    EXPECT_EQ(OnStack(), 0u);
    EXPECT_EQ(scene_->key_handler()->exit_popup(), nullptr);
    EXPECT_FALSE(h().director().isEnded());
}

TEST_F(BaseSceneTest, BackKeyRunsTheScenesOwnBackAction) {
    engine::RefPtr<BackCounter> counter = engine::RefPtr<BackCounter>::adopt(new BackCounter);
    // A given action replaces the quit confirmation, so nothing is put on the stack.
    scene_->SetKeyEnable(true, counter.get(), engine::voidHandler(&BackCounter::OnBack));
    h().PressBack();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(OnStack(), 0u);
}

TEST_F(BaseSceneTest, BackKeyDoesNothingWhileAnyPopupIsOnTheStack) {
    engine::RefPtr<BackCounter> counter = engine::RefPtr<BackCounter>::adopt(new BackCounter);
    scene_->SetKeyEnable(true, counter.get(), engine::voidHandler(&BackCounter::OnBack));
    std::vector<std::string> log;
    auto* popup = new ProbePopup(&log, "stays");  // not closable by back
    popup->OpenPopup(true, true);
    // The stack keeps the popup alive from here on; this only gives up the reference from new.
    popup->release();
    h().PressBack();
    EXPECT_EQ(counter->presses, 0);
    EXPECT_EQ(OnStack(), 1u);
}

TEST_F(BaseSceneTest, BackKeyOfASceneBeingReplacedOpensNothing) {
    scene_->SetKeyEnable(true, nullptr, nullptr);
    BaseScene* next = BaseScene::create();
    // No frame is stepped afterwards, so the change is still pending. The old handler is called
    // directly, and the stacks of both scenes must stay empty.
    h().director().replaceScene(next);
    scene_->key_handler()->keyBackClicked();
    EXPECT_EQ(next->popup_controller()->popups()->count(), 0u);
    EXPECT_EQ(OnStack(), 0u);
    EXPECT_EQ(scene_->key_handler()->exit_popup(), nullptr);
}

TEST_F(BaseSceneTest, DestroyedSceneDetachesItsPopupRoot) {
    // Holds the root layer past the end of its scene so that it can still be inspected. The final
    // count of 1 is this reference, which shows that the old scene and its popup controller let go
    // of theirs.
    engine::RefPtr<engine::Layer> root(scene_->popup_controller()->root_layer());
    h().Run(BaseScene::create());
    h().StepFrames(1);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->referenceCount(), 1u);
}

}  // namespace
