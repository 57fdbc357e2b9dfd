// The typed dialogue label: its pace, its markers, its sounds and its
// pictures.

#include "views/main/place/entity/script_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "support/ui/UiEnvironment.h"
#include "views/character/character_entity.h"

namespace {

class ScriptLabelTest : public ::testing::Test {
protected:
    ScriptLabelTest() {
        label_ = ScriptLabel::create("Helvetica", 32, engine::Size(576, 132), engine::TextHAlignment::Left,
                                     engine::TextVAlignment::Center);
        scene_ = engine::Scene::create();
        scene_->addChild(label_.get());
        h().Run(scene_.get());
    }

    testing_support::Harness& h() { return env_.harness(); }
    std::string Typed() const { return label_->cur_script() ? label_->cur_script() : ""; }
    int TypingSounds() const {
        int count = 0;
        for (const std::string& effect : env_.Effects())
            if (effect.rfind("typing", 0) == 0) ++count;
        return count;
    }
    // Steps until the label has typed the whole line; the frames it took,
    // or -1 when it never got there.
    int FramesToComplete(int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!label_->animating()) return frame;
            h().StepFrames(1);
        }
        return -1;
    }

    testing_support::UiEnvironment env_;
    engine::RefPtr<ScriptLabel> label_;
    engine::RefPtr<engine::Scene> scene_;
};

TEST_F(ScriptLabelTest, TypesOneCharacterAStepWithTheMarkersPauses) {
    label_->ShowWithNonParsing("가나-다라");
    // The typed text after each frame, and when each character came.
    std::vector<std::string> seen{Typed()};
    std::vector<int> arrivals{0};
    for (int frame = 1; frame <= 40 && label_->animating(); ++frame) {
        h().StepFrames(1);
        if (label_->animating() && Typed() != seen.back()) {
            seen.push_back(Typed());
            arrivals.push_back(frame);
        }
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "가");
    EXPECT_EQ(seen[2], "가나-");
    // The marker turns into a blank once the next character comes.
    EXPECT_EQ(seen[3], "가나 다");
    EXPECT_EQ(seen[4], "가나 다라");
    // 0.016 s a step (one frame), but 0.256 s after the character that
    // follows "-". The first step waits for its timer's first tick.
    EXPECT_EQ(arrivals[1] - arrivals[0], 2);
    EXPECT_EQ(arrivals[2] - arrivals[1], 1);
    EXPECT_EQ(arrivals[3] - arrivals[2], 1);
    EXPECT_EQ(arrivals[4] - arrivals[3], 16);
    EXPECT_FALSE(label_->animating());
    EXPECT_EQ(label_->getString(), "가나 다라");
}

TEST_F(ScriptLabelTest, ShortPauseMarkerWaitsThreeSteps) {
    label_->ShowWithNonParsing("a@bc");
    h().StepFrames(3);  // "a@" and then "a b"
    EXPECT_EQ(Typed(), "a b");
    h().StepFrames(2);
    EXPECT_EQ(Typed(), "a b");
    h().StepFrames(1);
    EXPECT_EQ(Typed(), "a bc");
}

TEST_F(ScriptLabelTest, TypingSoundPlaysOnTheFirstFourthAndSeventhCharacter) {
    label_->ShowWithNonParsing("가나다라마바사아");
    std::vector<int> sounds{TypingSounds()};
    h().StepFrames(1);
    while (label_->animating() && sounds.size() < 8) {
        h().StepFrames(1);
        sounds.push_back(TypingSounds());
    }
    EXPECT_EQ(sounds, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3}));
}

TEST_F(ScriptLabelTest, CompleteShowsTheWholeLineAndClosesTheMouth) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ch_hana_01.plist");
    auto portrait = engine::RefPtr<CharacterEntity>::adopt(new CharacterEntity);
    portrait->init("ch_hana", 1, 150, 250, 3, 3);
    scene_->addChild(portrait.get());
    label_->Show("가-나@다라", nullptr, portrait.get());
    h().StepFrames(2);
    EXPECT_GT(portrait->mouth()->numberOfRunningActions(), 0u);
    label_->Complete();
    EXPECT_FALSE(label_->animating());
    EXPECT_EQ(label_->getString(), "가 나 다라");
    EXPECT_EQ(portrait->mouth()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(portrait->mouth()->isFrameDisplayed(
        engine::SpriteFrameCache::shared().spriteFrameByName("ch_hana_01_m_01.png")));
    // Nothing more types.
    h().StepFrames(5);
    EXPECT_EQ(label_->getString(), "가 나 다라");
    EXPECT_EQ(label_->origin_script(), nullptr);
}

TEST_F(ScriptLabelTest, LineEndingWithAMarkerShowsABlankThere) {
    label_->ShowWithNonParsing("가나@");
    EXPECT_GE(FramesToComplete(), 0);
    EXPECT_EQ(label_->getString(), "가나 ");
}

TEST_F(ScriptLabelTest, EmptyLineLeavesTheLabelAsItIs) {
    label_->ShowWithNonParsing("가나");
    FramesToComplete();
    label_->ShowWithNonParsing("");
    label_->ShowWithNonParsing(nullptr);
    EXPECT_FALSE(label_->animating());
    EXPECT_EQ(label_->getString(), "가나");
}

TEST_F(ScriptLabelTest, NewLineWhileTypingReplacesTheOldOne) {
    label_->ShowWithNonParsing("첫 번째 줄입니다");
    h().StepFrames(3);
    label_->ShowWithNonParsing("둘");
    EXPECT_EQ(Typed(), "둘");
    EXPECT_GE(FramesToComplete(), 0);
    EXPECT_EQ(label_->getString(), "둘");
}

TEST_F(ScriptLabelTest, BytesThatStartNoCharacterStillMoveTheTypingOn) {
    const struct {
        std::string text;
        std::vector<std::string> steps;
    } cases[] = {
        // A stray continuation byte: one byte a step.
        {"a\x80"
         "b",
         {"a", "a\x80",
          "a\x80"
          "b"}},
        // A character cut off at the end: what is left of it, no more.
        {"a\xea\xb0", {"a", "a\xea\xb0"}},
        // A four-byte character comes whole.
        {"a\xf0\x9f\x98\x80"
         "b",
         {"a", "a\xf0\x9f\x98\x80",
          "a\xf0\x9f\x98\x80"
          "b"}},
    };
    for (const auto& c : cases) {
        label_->ShowWithNonParsing(c.text.c_str());
        std::vector<std::string> steps{Typed()};
        for (int frame = 0; frame < 20 && label_->animating(); ++frame) {
            h().StepFrames(1);
            if (label_->animating() && Typed() != steps.back()) steps.push_back(Typed());
        }
        EXPECT_FALSE(label_->animating());
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(ScriptLabelTest, EachStepLooksAsTheLabelWouldShowTheTypedText) {
    // Long enough to break into lines, so that some steps lay the text out
    // anew and others only add their glyph.
    label_->ShowWithNonParsing(
        "비가 이렇게 오는데... 초대장에 적힌 곳이 바로 여기, 찻집 '달빛'이네. 들어가 볼까?");
    int steps = 0;
    while (label_->animating()) {
        const engine::Image expected = label_->renderString(Typed());
        engine::Texture2D* texture = label_->getTexture();
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->image(), nullptr);
        ASSERT_EQ(texture->image()->rgba, expected.rgba) << "step " << steps << ": " << Typed();
        h().StepFrames(1);
        ++steps;
    }
    EXPECT_GT(label_->added_renders(), label_->full_renders());
}

TEST_F(ScriptLabelTest, PreRenderedModeMakesOneFragmentPerCharacter) {
    label_->ParsingScript("가-나");
    ASSERT_NE(label_->script_objects(), nullptr);
    EXPECT_EQ(label_->script_objects()->count(), 3u);
    EXPECT_TRUE(label_->IsValidString("가"));
    EXPECT_FALSE(label_->IsValidString(""));
}

}  // namespace
