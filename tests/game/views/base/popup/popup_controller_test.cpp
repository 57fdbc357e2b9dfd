#include "views/base/popup/popup_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/velto_block_layer.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/base_popup.h"

using testing_support::CountingPopupDelegate;
using testing_support::ProbePopup;
using testing_support::TouchProbe;
using Names = std::vector<std::string>;

namespace {

class PopupControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
    }

    testing_support::Harness& h() { return env_.harness(); }
    PopupController* stack() const { return scene_->popup_controller(); }

    // A new popup opened on the running scene; the stack owns it.
    ProbePopup* Open(const std::string& name, bool block, bool only,
                     const engine::Rect& area = {100, 100, 200, 200}) {
        auto* popup = new ProbePopup(&taps_, name, area);
        popup->OpenPopup(block, only);
        popup->release();
        return popup;
    }

    // Names on the stack, bottom first.
    Names Stack() const {
        Names names;
        for (engine::Ref* p : *stack()->popups()) names.push_back(static_cast<ProbePopup*>(p)->name());
        return names;
    }
    // Popups in the root layer, in drawing order (bottom first).
    Names Shown() const {
        Names names;
        for (engine::Node* child : stack()->root_layer()->getChildren())
            if (auto* p = dynamic_cast<ProbePopup*>(child)) names.push_back(p->name());
        return names;
    }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    Names taps_;
};

TEST_F(PopupControllerTest, RootLayerLiesAboveTheSceneAndHoldsTheBlockerFirst) {
    EXPECT_EQ(stack()->root_layer()->getParent(), scene_);
    EXPECT_EQ(stack()->root_layer()->getZOrder(), BaseScene::kPopupRootZOrder);
    EXPECT_FALSE(stack()->IsBlockShown());
    Open("a", true, true);
    ASSERT_TRUE(stack()->IsBlockShown());
    // The holder of the blocker is the root's first child: drawn under
    // every popup.
    EXPECT_EQ(stack()->blocker()->getParent(), stack()->root_layer()->getChildren().front());
    EXPECT_EQ(stack()->blocker()->type(), VeltoBlockLayer::kTypeDim);
}

TEST_F(PopupControllerTest, OnlyPopupHidesTheOnesBelowUntilItCloses) {
    ProbePopup* a = Open("a", true, true);
    ProbePopup* b = Open("b", true, true);
    EXPECT_EQ(Stack(), (Names{"a", "b"}));
    EXPECT_EQ(Shown(), (Names{"b"}));
    EXPECT_TRUE(stack()->IsBlockShown());
    EXPECT_TRUE(PopupController::IsExistPopupOnScreen());

    b->ClosePopup();
    EXPECT_EQ(Stack(), (Names{"a"}));
    EXPECT_EQ(Shown(), (Names{"a"}));
    EXPECT_TRUE(stack()->IsBlockShown());
    a->ClosePopup();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(stack()->IsBlockShown());
    EXPECT_FALSE(PopupController::IsExistPopupOnScreen());
}

TEST_F(PopupControllerTest, PopupNotOnlyKeepsTheOneBelowOnScreen) {
    Open("a", true, true);
    Open("b", true, false);
    EXPECT_EQ(Shown(), (Names{"a", "b"}));
    // Both over the same area: the upper one takes the tap.
    h().Tap(engine::Point(150, 150));
    EXPECT_EQ(taps_, (Names{"b"}));
}

TEST_F(PopupControllerTest, ClosingAPopupBelowLeavesTheTopOneAndTheBlocker) {
    ProbePopup* a = Open("a", true, true);
    Open("b", true, true);
    a->ClosePopup();
    EXPECT_EQ(Stack(), (Names{"b"}));
    EXPECT_EQ(Shown(), (Names{"b"}));
    EXPECT_TRUE(stack()->IsBlockShown());
    h().Tap(engine::Point(150, 150));
    EXPECT_EQ(taps_, (Names{"b"}));
}

TEST_F(PopupControllerTest, StackGrowsPastItsFirstRoomAndCountsHiddenPopups) {
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) Open(name, true, true);
    EXPECT_EQ(Stack().size(), 6u);
    EXPECT_EQ(Shown(), (Names{"6"}));
    EXPECT_TRUE(PopupController::IsExistPopupOnScreen());
}

TEST_F(PopupControllerTest, HiddenPopupComesBackWithoutItsAnimation) {
    ProbePopup* a = Open("a", true, true);
    a->runAction(engine::MoveBy::create(10, engine::Point(100, 0)));
    ProbePopup* b = Open("b", true, true);
    b->ClosePopup();
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

// Two popups opened with only and one without, closed in every order:
// after each close the shown popups run from the top of the stack down to
// the first one opened with only, bottom-up in drawing order, and the top
// one takes the tap.
TEST_F(PopupControllerTest, TwoOnlyPopupsAndOneNotOnlyClosedInEveryOrder) {
    std::vector<int> order{0, 1, 2};
    do {
        SetUp();
        taps_.clear();
        struct Opening {
            const char* name;
            bool only;
        };
        const Opening openings[] = {{"a", true}, {"b", true}, {"c", false}};
        std::vector<ProbePopup*> popups;
        for (const Opening& s : openings) popups.push_back(Open(s.name, true, s.only));
        std::vector<const Opening*> open{&openings[0], &openings[1], &openings[2]};
        for (int i : order) {
            SCOPED_TRACE(std::string("closing ") + openings[i].name);
            popups[i]->ClosePopup();
            open.erase(std::find(open.begin(), open.end(), &openings[i]));
            Names expected;
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                expected.insert(expected.begin(), (*it)->name);
                if ((*it)->only) break;
            }
            EXPECT_EQ(Shown(), expected);
            EXPECT_EQ(stack()->IsBlockShown(), !open.empty());
            taps_.clear();
            h().Tap(engine::Point(150, 150));
            EXPECT_EQ(taps_, expected.empty() ? Names{} : Names{expected.back()});
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(PopupControllerTest, PopupsComingBackAreAddedBottomUp) {
    Open("a", true, true);
    Open("b", false, false);
    ProbePopup* c = Open("c", true, true);
    EXPECT_EQ(Shown(), (Names{"c"}));
    c->ClosePopup();
    // The upper one drawn above, and touched first.
    EXPECT_EQ(Shown(), (Names{"a", "b"}));
    h().Tap(engine::Point(150, 150));
    EXPECT_EQ(taps_, (Names{"b"}));
}

TEST_F(PopupControllerTest, PopupShownUnderAClosingOneTakesTouchesAgain) {
    // Opening c with block put the blocker over a and b (touch order);
    // once c closes, b is the top popup again and must be reachable.
    Open("a", true, true);
    Open("b", true, false, {300, 300, 100, 100});
    ProbePopup* c = Open("c", true, false, {0, 0, 50, 50});
    h().Tap(engine::Point(350, 350));
    EXPECT_TRUE(taps_.empty());  // under c's blocker
    c->ClosePopup();
    h().Tap(engine::Point(350, 350));
    EXPECT_EQ(taps_, (Names{"b"}));
}

TEST_F(PopupControllerTest, BlockMenuUnderAPopupAtEqualPriorityServesTheLaterRegistrationFirst) {
    Names log;
    engine::RefPtr<TouchProbe> behind = engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log, "scene", 0));
    Open("a", true, true);
    // The popup's menu and the blocker's menu share priority -128; the
    // popup registered later and is served first.
    h().Tap(engine::Point(150, 150));
    EXPECT_EQ(taps_, (Names{"a"}));
    // Off the popup the blocker swallows the touch.
    h().Tap(engine::Point(500, 800));
    EXPECT_TRUE(log.empty());
    behind->Unregister();
}

TEST_F(PopupControllerTest, PopupClosedFromItsOwnCallbackLivesUntilTheCallbackReturns) {
    bool destroyed = false;
    bool destroyed_inside = true;
    ProbePopup* a = Open("a", true, true);
    a->WatchDestruction(&destroyed);
    a->on_tap = [&](ProbePopup* self) {
        self->ClosePopup();
        destroyed_inside = destroyed;
        // Still usable here.
        self->set_payload(nullptr);
    };
    h().Tap(engine::Point(150, 150));
    EXPECT_FALSE(destroyed_inside);
    EXPECT_TRUE(destroyed);  // gone with the frame's drain
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupControllerTest, ClosingAPopupNotOnTheStackChangesNothingAndTellsItsDelegateOnce) {
    Open("a", true, true);
    CountingPopupDelegate delegate;
    engine::RefPtr<ProbePopup> stray = engine::RefPtr<ProbePopup>::adopt(new ProbePopup(&taps_, "stray"));
    stray->set_delegate(&delegate);
    stray->ClosePopup();
    EXPECT_EQ(delegate.closed.size(), 1u);
    EXPECT_EQ(Stack(), (Names{"a"}));
    EXPECT_EQ(Shown(), (Names{"a"}));
    EXPECT_TRUE(stack()->IsBlockShown());

    // Closed twice: the second close finds nothing either.
    ProbePopup* b = Open("b", true, true);
    b->set_delegate(&delegate);
    b->ClosePopup();
    b->ClosePopup();
    EXPECT_EQ(delegate.closed.size(), 3u);
    EXPECT_EQ(Stack(), (Names{"a"}));
    EXPECT_EQ(Shown(), (Names{"a"}));
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(PopupControllerTest, PopupOpenedWhileItsSceneIsReplacedOpensOnTheSceneThatRuns) {
    BaseScene* next = BaseScene::create();
    h().director().replaceScene(next);
    ProbePopup* popup = Open("late", true, true);
    EXPECT_EQ(popup->getParent(), next->popup_controller()->root_layer());
    EXPECT_EQ(stack()->popups()->count(), 0u);
    h().StepFrames(1);
    ASSERT_EQ(h().RunningScene(), next);
    EXPECT_TRUE(popup->isRunning());
    EXPECT_TRUE(PopupController::IsExistPopupOnScreen());
    h().Tap(engine::Point(150, 150));
    EXPECT_EQ(taps_, (Names{"late"}));
}

TEST_F(PopupControllerTest, PopupOnASceneThatIsNotAGameSceneIsNotShownButSounds) {
    h().Run(engine::Scene::create());
    bool destroyed = false;
    auto* popup = new ProbePopup(&taps_, "lost");
    popup->WatchDestruction(&destroyed);
    popup->OpenPopup(true, true);
    popup->release();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(h().capture().logged("popup not shown"));
    EXPECT_EQ(env_.Effects(), (Names{"popup_open"}));
}

TEST_F(PopupControllerTest, BackKeyClosesOnlyAPopupClosableByBack) {
    CountingPopupDelegate delegate;
    ProbePopup* a = Open("a", true, true);
    a->set_delegate(&delegate);
    h().PressBack();
    EXPECT_EQ(Stack(), (Names{"a"}));
    a->OnAndroidBackButton(nullptr);
    EXPECT_TRUE(h().capture().logged("not controlled popup"));
    EXPECT_EQ(Stack(), (Names{"a"}));
    a->set_controlled_by_back(true);
    h().PressBack();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(delegate.closed, (std::vector<BasePopup*>{a}));
}

TEST_F(PopupControllerTest, OneBackKeyClosesOnlyTheTopOfTwoClosablePopups) {
    ProbePopup* a = Open("a", true, true);
    a->set_controlled_by_back(true);
    // b is shown over a, which stays on stage and hears the press too.
    Open("b", true, false)->set_controlled_by_back(true);
    ASSERT_TRUE(a->isRunning());
    h().PressBack();
    EXPECT_EQ(Stack(), (Names{"a"}));
    h().PressBack();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupControllerTest, UnmanagedPopupLeavesItsParentAndOnlyCloseTellsTheDelegate) {
    CountingPopupDelegate delegate;
    // Kept here too, to look at them once their owner has let go.
    auto make = [&](const char* name) {
        engine::RefPtr<ProbePopup> popup = engine::RefPtr<ProbePopup>::adopt(new ProbePopup(&taps_, name));
        popup->SetNoneUsingPopCtrllr();
        popup->set_delegate(&delegate);
        popup->set_controlled_by_back(true);
        scene_->addChild(popup.get());
        return popup;
    };
    engine::RefPtr<ProbePopup> by_back = make("by back");
    h().PressBack();
    EXPECT_EQ(by_back->getParent(), nullptr);
    EXPECT_EQ(by_back->referenceCount(), 1u);
    EXPECT_TRUE(delegate.closed.empty());
    engine::RefPtr<ProbePopup> closed = make("closed");
    closed->ClosePopup();
    EXPECT_EQ(closed->getParent(), nullptr);
    EXPECT_EQ(delegate.closed.size(), 1u);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupControllerTest, PopupHearsTheBackKeyOnlyWhileShown) {
    ProbePopup* a = Open("a", true, true);
    a->set_controlled_by_back(true);
    Open("b", true, true);
    EXPECT_FALSE(a->isRunning());
    h().PressBack();  // b is not closable; a is off stage and hears nothing
    EXPECT_EQ(Stack(), (Names{"a", "b"}));
}

}  // namespace
