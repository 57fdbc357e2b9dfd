#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/sprite_button.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/intro/entity/intro_paper.h"
#include "views/popup/intro/entity/intro_shot.h"
#include "views/popup/intro/entity/intro_shots.h"
#include "views/popup/intro/layer/intro_popup.h"
#include "views/title/title_sub_scene.h"

using Op = engine::RecordingAudioBackend::Op;

namespace {

// The shots' lengths in display frames; shot n + 1 is due when shot n's
// ending action is done. The engine's first step of any action is a zero
// step, so each shot runs one frame longer than its length, and a float sum
// of frame times may take one frame more.
constexpr int kShotFrames[] = {585, 426, 555, 459, 225, 192, 483, 330, 318};
constexpr int kFirstStepFrames = 1;
constexpr int kRoundingFrames = 1;

// The intro over the main menu that opens it, on the virtual clock. The
// popup is watched through a weak reference: the popup stack owns it.
class IntroPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu_ = new TitleSubScene;
        menu_->Init(true);
        menu_->autorelease();
        intro_ = menu_->intro_popup();
        h().Run(menu_);
    }
    testing_support::Harness& h() { return env_.harness(); }
    IntroPopup* Intro() const { return intro_.get(); }
    bool Open() const {
        engine::Array* stack = menu_->popup_controller()->popups();
        return intro_.get() && stack->count() == 1 && stack->lastObject() == intro_.get();
    }
    int MusicStarts(const char* file) const {
        int n = 0;
        for (const auto& call : env_.audio()->callsOf(Op::PlayMusic)) n += call.file == file;
        return n;
    }
    // Steps until the intro is on shot `shot` (or gone), at most `limit`.
    int StepToShot(int shot, int limit = 4000) {
        int frames = 0;
        while (intro_.get() && Intro()->current_shot() < shot && frames < limit) {
            h().StepFrames(1);
            ++frames;
        }
        return frames;
    }
    // The captions on the lower bar now visible, by text.
    std::vector<std::string> VisibleCaptions() const {
        std::vector<std::string> out;
        if (!intro_.get() || !Intro()->below_block()) return out;
        for (engine::Node* child : Intro()->below_block()->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
                if (label->getOpacity() > 0) out.push_back(label->getString());
        return out;
    }

    testing_support::UiEnvironment env_;
    TitleSubScene* menu_ = nullptr;
    engine::WeakRef<IntroPopup> intro_;
};

TEST_F(IntroPopupTest, MainMenuOpensItAloneAndTheFirstShotAndMusicStart) {
    ASSERT_TRUE(intro_.get());
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Intro()->is_block());
    EXPECT_TRUE(Intro()->is_only());
    EXPECT_TRUE(Intro()->controlled_by_back());
    EXPECT_EQ(Intro()->current_shot(), 1);
    EXPECT_TRUE(Intro()->scene(1)->isVisible());
    for (int shot = 2; shot <= IntroPopup::kShotCount; ++shot)
        EXPECT_FALSE(Intro()->scene(shot)->isVisible());
    EXPECT_EQ(MusicStarts("intro.mp3"), 1);
    EXPECT_EQ(env_.Effects(), (std::vector<std::string>{"popup_open"}));
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(IntroPopupTest, FrameStandsAroundThePicture) {
    const engine::Size win = h().WinSize();
    SpriteButton* bg = Intro()->bg();
    const float picture = bg->getContentSize().height;
    EXPECT_EQ(bg->getPosition(), engine::Point(win.width / 2, win.height / 2));
    EXPECT_FLOAT_EQ(Intro()->upper_block()->boundingBox().getMinY(), (win.height + picture) / 2);
    EXPECT_FLOAT_EQ(Intro()->below_block()->boundingBox().getMaxY(), (win.height - picture) / 2);
    // Nothing of the window is left uncovered: a tap anywhere ends it.
    EXPECT_GE(Intro()->upper_block()->boundingBox().getMaxY(), win.height);
    EXPECT_LE(Intro()->below_block()->boundingBox().getMinY(), 0);
    EXPECT_EQ(bg->getZOrder(), IntroPopup::kPictureZOrder);
    EXPECT_EQ(Intro()->scene(1)->getZOrder(), IntroPopup::kShotZOrder);
    EXPECT_EQ(Intro()->upper_block()->getZOrder(), IntroPopup::kBarZOrder);

    // Every caption hangs 20 pixels under the lower bar's top edge.
    SpriteButton* bar = Intro()->below_block();
    int captions = 0;
    for (engine::Node* child : bar->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), engine::Point(win.width / 2, bar->getContentSize().height - 20));
        EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.5f, 1));
        EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
        EXPECT_FLOAT_EQ(label->getFontSize(), 30);
        ++captions;
    }
    EXPECT_EQ(captions, 14);
}

TEST_F(IntroPopupTest, ShotsStandWhereTheirLayoutPutsThem) {
    const engine::Size win = h().WinSize();
    const float bottom = (win.height - Intro()->bg()->getContentSize().height) / 2;
    const float top = (win.height + Intro()->bg()->getContentSize().height) / 2;
    auto shot = [&](int n) { return static_cast<IntroShot*>(Intro()->scene(n)); };

    // Shot 1: the house on the picture's bottom edge, under the dark cover.
    engine::Sprite* house = shot(1)->picture("house");
    EXPECT_FLOAT_EQ(house->boundingBox().getMinY(), bottom);
    EXPECT_FLOAT_EQ(house->getPositionX(), win.width / 2);
    EXPECT_EQ(shot(1)->picture("black_bg")->getOpacity(), 255);
    // Shot 2 stands in the window's middle, scaled, 30 pixels in.
    engine::Sprite* minho2 = shot(2)->picture("minho");
    EXPECT_FLOAT_EQ(minho2->getPositionX(), minho2->getContentSize().width / 2 + 30);
    EXPECT_FLOAT_EQ(minho2->getScale(), 0.88f);
    // Shot 4: the hero on the left edge and the picture's bottom; the
    // someone on the right edge, 80 above the middle, invisible; the papers
    // at their starts under the picture's top edge.
    engine::Sprite* minho4 = shot(4)->picture("minho");
    EXPECT_FLOAT_EQ(minho4->boundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(minho4->boundingBox().getMinY(), bottom);
    engine::Sprite* someone4 = shot(4)->picture("someone");
    EXPECT_FLOAT_EQ(someone4->boundingBox().getMaxX(), win.width);
    EXPECT_FLOAT_EQ(someone4->getPositionY(), win.height / 2 + 80);
    EXPECT_EQ(someone4->getOpacity(), 0);
    auto* paper1 = static_cast<IntroPaper*>(shot(4)->picture("paper1"));
    EXPECT_EQ(paper1->getPosition(), engine::Point(win.width / 2 - 80, top - 76));
    EXPECT_FLOAT_EQ(paper1->end_y(), win.height / 2 - 100);
    EXPECT_FLOAT_EQ(paper1->velocity_x(), 70);
    EXPECT_FLOAT_EQ(shot(4)->picture("paper3")->getScale(), 0.7f);
    // Shot 5: the hero's foot on the picture's bottom at the right edge.
    engine::Sprite* minho5 = shot(5)->picture("minho");
    EXPECT_FLOAT_EQ(minho5->boundingBox().getMaxX(), win.width);
    EXPECT_FLOAT_EQ(minho5->boundingBox().getMinY(), bottom);
    EXPECT_FLOAT_EQ(shot(5)->picture("bg")->getScale(), 1.3f);
    // Shot 8: the hand's right edge on the window's right edge.
    EXPECT_FLOAT_EQ(shot(8)->picture("hand")->boundingBox().getMaxX(), win.width);
    // Shot 9: the scaled hero on the picture's bottom, the new one under
    // it at the same place.
    engine::Sprite* minho9 = shot(9)->picture("minho");
    EXPECT_FLOAT_EQ(minho9->boundingBox().getMinY(), bottom);
    EXPECT_EQ(shot(9)->picture("new_minho")->getPosition(), minho9->getPosition());
    EXPECT_EQ(shot(9)->picture("white_bg")->getOpacity(), 0);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(IntroPopupTest, LeftAloneTheShotsFollowInTurnAndTheIntroEndsAsATapWould) {
    std::vector<int> lengths;
    int started_at = 0;
    int frame = 0;
    for (int shot = 2; shot <= IntroPopup::kShotCount + 1 && intro_.get(); ++shot) {
        frame += StepToShot(shot);
        lengths.push_back(frame - started_at);
        started_at = frame;
        if (intro_.get()) {
            EXPECT_EQ(Intro()->current_shot(), shot);
            // The shot that ended is released and gone; the next one shows.
            EXPECT_EQ(Intro()->scene(shot - 1), nullptr);
            if (shot <= IntroPopup::kShotCount) {
                EXPECT_TRUE(Intro()->scene(shot)->isVisible());
            }
        }
    }
    ASSERT_EQ(lengths.size(), std::size(kShotFrames));
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_GE(lengths[i], kShotFrames[i] + kFirstStepFrames) << "shot " << i + 1;
        EXPECT_LE(lengths[i], kShotFrames[i] + kFirstStepFrames + kRoundingFrames) << "shot " << i + 1;
    }
    // Gone with the last shot: off the stack, destroyed at the frame's end.
    h().StepFrames(1);
    EXPECT_FALSE(intro_.get());
    EXPECT_EQ(menu_->popup_controller()->popups()->count(), 0u);
    EXPECT_EQ(menu_->intro_popup(), nullptr);
    // The music fades out and stops.
    h().StepSeconds(2);
    EXPECT_EQ(env_.audio()->callsOf(Op::StopMusic).size(), 1u);
    EXPECT_EQ(MusicStarts("intro.mp3"), 1);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(IntroPopupTest, CaptionsShowOneAtATimeEachWithinItsShot) {
    std::map<std::string, int> peak;
    std::map<std::string, int> shot_of;
    while (intro_.get()) {
        const std::vector<std::string> shown = VisibleCaptions();
        ASSERT_LE(shown.size(), 1u) << "at shot " << Intro()->current_shot();
        for (engine::Node* child : Intro()->below_block()->getChildren()) {
            auto* label = static_cast<engine::LabelTTF*>(child);
            int& best = peak[label->getString()];
            best = std::max(best, static_cast<int>(label->getOpacity()));
            if (label->getOpacity() > 0) {
                auto [it, fresh] = shot_of.emplace(label->getString(), Intro()->current_shot());
                EXPECT_EQ(it->second, Intro()->current_shot()) << label->getString() << " outlived its shot";
                (void)fresh;
            }
        }
        h().StepFrames(1);
    }
    EXPECT_EQ(shot_of.size(), 14u);
    // Every caption reaches full opacity, those held for 0 frames for a
    // moment between their fades.
    for (const auto& [text, best] : peak) EXPECT_GE(best, 250) << text;
}

// Ending the intro by hand during each shot: a tap on the picture (no
// sound), a tap on a bar (the click) or the back key.
enum class End { kPicture, kBar, kBack };

class IntroEndTest : public IntroPopupTest, public ::testing::WithParamInterface<std::tuple<int, End>> {};

TEST_P(IntroEndTest, EndsAtOnceAndNothingLaterRuns) {
    const auto [shot, how] = GetParam();
    StepToShot(shot);
    h().StepFrames(30);  // into the shot
    ASSERT_TRUE(intro_.get());
    ASSERT_EQ(Intro()->current_shot(), shot);
    const std::size_t effects = env_.Effects().size();
    const engine::Size win = h().WinSize();
    // Whatever lies under the intro hears nothing of the tap.
    std::vector<std::string> under;
    auto* probe = new testing_support::TouchProbe(&under, "under", 0);
    switch (how) {
        case End::kPicture:
            h().Tap(engine::Point(win.width / 2, win.height / 2));
            break;
        case End::kBar:
            h().TouchBegan(engine::Point(win.width / 2, win.height - 10));
            EXPECT_FLOAT_EQ(Intro()->upper_block()->getScale(), SpriteButton::kPressedScale);
            h().TouchEnded(engine::Point(win.width / 2, win.height - 10));
            break;
        case End::kBack:
            h().PressBack();
            break;
    }
    probe->Unregister();
    probe->release();
    EXPECT_TRUE(under.empty());
    EXPECT_FALSE(intro_.get());
    EXPECT_EQ(menu_->popup_controller()->popups()->count(), 0u);
    EXPECT_EQ(menu_->intro_popup(), nullptr);
    const std::vector<std::string> all = env_.Effects();
    const std::vector<std::string> after(all.begin() + static_cast<long>(effects), all.end());
    EXPECT_EQ(after,
              how == End::kBar ? std::vector<std::string>{"button_click1"} : std::vector<std::string>{});
    h().StepSeconds(2);
    EXPECT_EQ(env_.audio()->callsOf(Op::StopMusic).size(), 1u);
    // Nothing of the intro is left to run; the back key did not reach the
    // menu's own quit question either.
    EXPECT_EQ(menu_->popup_controller()->popups()->count(), 0u);
    EXPECT_TRUE(h().AssertTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryShot, IntroEndTest,
                         ::testing::Combine(::testing::Range(1, IntroPopup::kShotCount + 1),
                                            ::testing::Values(End::kPicture, End::kBar, End::kBack)));

TEST_F(IntroPopupTest, EnteringTheMainMenuAgainOpensNoIntro) {
    h().PressBack();
    ASSERT_FALSE(intro_.get());
    // The menu leaves the stage and comes back: no intro is opened again.
    auto* other = BaseScene::create();
    h().Run(other);
    h().Run(menu_ = [] {
        auto* menu = new TitleSubScene;
        menu->Init(false);
        menu->autorelease();
        return menu;
    }());
    EXPECT_EQ(menu_->popup_controller()->popups()->count(), 0u);
    EXPECT_EQ(MusicStarts("intro.mp3"), 1);
}

TEST_F(IntroPopupTest, CoveredByAPopupAndUncoveredItGoesOnWhereItWas) {
    StepToShot(2);
    const int shot = Intro()->current_shot();
    // A popup over the intro, not alone: the intro stays shown beneath it,
    // and is taken out and put back when it closes.
    h().StepFrames(100);
    auto* probe = new testing_support::ProbePopup(nullptr, "probe");
    probe->OpenPopup(true, false);
    probe->release();
    h().StepFrames(20);
    probe->ClosePopup();
    h().StepFrames(1);
    const int spent = 100 + 20 + 1;
    EXPECT_EQ(Intro()->current_shot(), shot);
    EXPECT_EQ(MusicStarts("intro.mp3"), 1);
    EXPECT_TRUE(Intro()->scene(shot)->IsPlaying());
    // The shot goes on to its end on its own clock: nothing was restarted.
    const int rest = StepToShot(shot + 1);
    EXPECT_GE(rest + spent, kShotFrames[shot - 1] + kFirstStepFrames);
    EXPECT_LE(rest + spent, kShotFrames[shot - 1] + kFirstStepFrames + kRoundingFrames);
    EXPECT_EQ(Intro()->current_shot(), shot + 1);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(IntroPopupTest, CoveredAloneAndUncoveredItReplaysItsShotAndStillEnds) {
    StepToShot(3);
    h().StepFrames(100);
    // Opened alone over it, the intro leaves the screen and its actions stop.
    auto* probe = new testing_support::ProbePopup(nullptr, "alone");
    probe->OpenPopup(true, true);
    probe->release();
    h().StepFrames(10);
    EXPECT_FALSE(Intro()->isRunning());
    probe->ClosePopup();
    h().StepFrames(1);
    EXPECT_EQ(Intro()->current_shot(), 3);
    EXPECT_TRUE(Intro()->scene(3)->IsPlaying());
    EXPECT_EQ(MusicStarts("intro.mp3"), 1);
    StepToShot(IntroPopup::kShotCount + 1);
    h().StepFrames(1);
    EXPECT_FALSE(intro_.get());
    EXPECT_EQ(MusicStarts("intro.mp3"), 1);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(IntroPopupTest, LastShotsEndKeepsTheShotAliveUntilItReturns) {
    StepToShot(IntroPopup::kShotCount);
    engine::WeakRef<BaseIntroScene> last(Intro()->scene(IntroPopup::kShotCount));
    // Only the popup holds the shot: its end releases it and closes the
    // popup from inside the call.
    last.get()->EndCallBack();
    ASSERT_TRUE(last.get());
    EXPECT_FALSE(last.get()->isVisible());
    EXPECT_EQ(menu_->popup_controller()->popups()->count(), 0u);
    h().StepFrames(1);
    EXPECT_FALSE(last.get());
    EXPECT_FALSE(intro_.get());
}

}  // namespace
