#include "views/popup/intro/entity/intro_shots.h"

// The nine intro shots. Each lists its pictures in drawing order with
// their layout, its captions (key: wait, hold) and the timeline of each
// moving picture in the order the shot starts them; one timeline ends the
// shot and its length is the shot's length. Shot starts within the intro:
// 0, 585, 1011, 1566, 2025, 2250, 2442, 2925, 3255; the end at 3573.
namespace intro {

namespace {

constexpr std::uint8_t kOpaque = 255;

// The common end height and fall of shot 4's papers.
constexpr float kPaperEndOffset = -100;
constexpr float kPaperFall = -0.2f;

PaperMotion Fall(float start_x, float start_below_top, float velocity_x, float acc_x, float acc_opacity) {
    PaperMotion m;
    m.start_x = Middle(start_x);
    m.start_y = PictureTop(start_below_top);
    m.end_y = Middle(kPaperEndOffset);
    m.velocity_x = velocity_x;
    m.velocity_y = 0;
    m.acc_x = acc_x;
    m.acc_y = kPaperFall;
    m.acc_opacity = acc_opacity;
    return m;
}

// One walking step of 48 frames: up while growing, a drop, a pause. The
// rise and drop are in design pixels as they stand.
std::vector<Step> MakeWalkAnimation(float scale_up, float scale_down, float rise, float drop) {
    return {ScaleTo(21, scale_up) + MoveByPixels(21, 0, rise),
            ScaleTo(9, scale_down) + MoveByPixels(9, 0, drop), Wait(18)};
}

std::vector<Step> Walk() {
    std::vector<Step> steps;
    for (const auto& step :
         {MakeWalkAnimation(0.8f, 0.82f, 4, -5), MakeWalkAnimation(0.85f, 0.87f, 7, -8),
          MakeWalkAnimation(0.91f, 0.94f, 10, -11), MakeWalkAnimation(0.98f, 1.0f, 13, -14)})
        steps.insert(steps.end(), step.begin(), step.end());
    return steps;
}

// The house comes out of the dark.
Shot Shot1() {
    Shot s;
    s.number = 1;
    s.source_path = "views/popup/intro/entity/intro_scene_1";
    s.pictures = {
        Frame("house", "sc01_house.png").At(Middle(), OnPictureBottom()),
        File("black_bg", "block_bg_100.png"),
    };
    s.captions = {{"intro_1_1", 156, 60}, {"intro_1_2", 381, 60}};
    s.timelines = {{"black_bg", {FadeTo(195, 0), Wait(390)}, true}};
    return s;
}

// The hero, slowly closer.
Shot Shot2() {
    Shot s;
    s.number = 2;
    s.source_path = "views/popup/intro/entity/intro_scene_2";
    s.uses_picture = false;
    s.pictures = {Frame("minho", "sc02_minho.png").At(FromLeft(30), Middle()).Scaled(0.88f)};
    s.captions = {{"intro_2_1", 0, 39}, {"intro_2_2", 192, 45}};
    s.timelines = {{"minho",
                    {Wait(21), MoveBy(150, 30, 0) + ScaleTo(150, 0.93f),
                     MoveBy(210, 50, 0) + ScaleTo(210, 1.0f), Wait(45)},
                    true}};
    return s;
}

// The crowd draws back; someone steps out of it.
Shot Shot3() {
    Shot s;
    s.number = 3;
    s.source_path = "views/popup/intro/entity/intro_scene_3";
    s.pictures = {
        Frame("bg", "sc03_bg.png"),
        Frame("people", "sc03_people.png"),
        Frame("someone", "sc03_someone.png").At(FromLeft(-20), OnPictureBottom(-20)).Hidden(),
    };
    s.captions = {{"intro_3_1", 30, 66}, {"intro_3_2", 225, 30}, {"intro_3_3", 390, 30}};
    s.timelines = {
        {"people", {ScaleTo(480, 0.75f) + MoveBy(480, 120, 60)}},
        {"someone", {Wait(345), FadeTo(210, kOpaque) + MoveByPixels(210, 10, 10), Wait(0)}, true},
    };
    return s;
}

// Papers fly off the boss's desk.
Shot Shot4() {
    Shot s;
    s.number = 4;
    s.source_path = "views/popup/intro/entity/intro_scene_4";
    s.checks_popup_at_end = true;
    s.pictures = {
        Frame("someone", "sc04_04.png").At(FromRight(), Middle(80)).Hidden(),
        Paper("paper3", "sc04_paper03.png").Scaled(0.7f).Falling(Fall(-200, -50, 80, 1, -0.2f)),
        Frame("people", "sc04_boss.png"),
        Paper("paper1", "sc04_paper01.png").Falling(Fall(-80, -76, 70, 2, -1)),
        Paper("paper2", "sc04_paper02.png").Falling(Fall(160, -40, -75, 2, -0.5f)),
        Frame("minho", "sc04_minho.png").At(FromLeft(), OnPictureBottom()),
    };
    s.captions = {{"intro_4_1", 30, 36}, {"intro_4_2", 216, 54}};
    s.timelines = {
        {"someone", {Wait(225), FadeTo(120, kOpaque), Wait(114)}, true},
        {"paper1", {}},
        {"paper2", {}},
        {"paper3", {}},
    };
    return s;
}

// The street shrinks around the hero.
Shot Shot5() {
    Shot s;
    s.number = 5;
    s.source_path = "views/popup/intro/entity/intro_scene_5";
    s.checks_popup_at_end = true;
    s.pictures = {
        Frame("bg", "sc05_bg.png").Scaled(1.3f),
        Frame("minho", "sc05_minho.png").Anchored(0.5f, 0).At(FromRight(), PictureBottom()),
    };
    s.timelines = {
        {"bg", {ScaleTo(225, 1.0f)}},
        {"minho", {ScaleTo(225, 0.76f)}, true},
    };
    return s;
}

// Four steps towards us, then dark.
Shot Shot6() {
    Shot s;
    s.number = 6;
    s.source_path = "views/popup/intro/entity/intro_scene_6";
    s.uses_picture = false;
    s.checks_popup_at_end = true;
    s.pictures = {
        Frame("minho", "sc06_minho.png").Scaled(0.77f),
        File("bg", "block_bg_100.png").Hidden(),
    };
    s.timelines = {
        {"minho", Walk(), true},
        {"bg", {Wait(153), FadeTo(42, kOpaque)}},
    };
    return s;
}

// Out of the half dark, the view widens.
Shot Shot7() {
    Shot s;
    s.number = 7;
    s.source_path = "views/popup/intro/entity/intro_scene_7";
    s.checks_popup_at_end = true;
    s.pictures = {
        Frame("bg", "sc07_bg.png"),
        Frame("minho", "sc07_minho.png").Anchored(0.5f, 0.1f).At(FromRight(30), PictureBottom(-30)),
        File("block_bg", "block_bg_50.png"),
    };
    s.captions = {{"intro_7_1", 0, 39}, {"intro_7_2", 285, 0}};
    s.timelines = {
        {"minho", {Wait(207), ScaleTo(276, 0.75f)}},
        {"bg", {Wait(207), ScaleTo(276, 0.65f)}, true},
        {"block_bg", {Wait(189), FadeTo(78, 0)}},
    };
    return s;
}

// A hand held out.
Shot Shot8() {
    Shot s;
    s.number = 8;
    s.source_path = "views/popup/intro/entity/intro_scene_8";
    s.checks_popup_at_end = true;
    s.pictures = {
        Frame("hana", "sc08_hana.png").At(FromRight(-30), OnPictureBottom()),
        Frame("minho", "sc08_minho.png").At(FromLeft(30), OnPictureBottom()),
        Frame("hand", "sc08_hand.png").Anchored(1, 0.5f).At({1, 0, 0, 0}, Middle()),
    };
    s.captions = {{"intro_8_1", 60, 0}, {"intro_8_2", 195, 0}};
    s.timelines = {{"hand", {Wait(87), ScaleTo(108, 0.94f, 1.0f), Wait(135)}, true}};
    return s;
}

constexpr float kShot9HeroScale = 0.74f;

// The old hero dissolves into the new one; white.
Shot Shot9() {
    Shot s;
    s.number = 9;
    s.source_path = "views/popup/intro/entity/intro_scene_9";
    s.checks_popup_at_end = true;
    s.pictures = {
        Frame("bg", "sc09_bg.png"),
        Frame("new_minho", "sc09_minho02.png").Scaled(kShot9HeroScale).AtPlaceOf("minho"),
        Frame("minho", "sc09_minho01.png")
            .Scaled(kShot9HeroScale)
            .At(Middle(), OnPictureBottom(0, kShot9HeroScale)),
        Frame("white_bg", "intro_white_bg.png").Hidden(),
    };
    s.captions = {{"intro_9_1", 33, 0}};
    s.timelines = {
        {"minho", {Wait(33), ScaleTo(165, 1.0f) + FadeTo(165, 0)}},
        {"new_minho", {Wait(33), ScaleTo(165, 1.0f) + FadeTo(165, kOpaque)}},
        {"white_bg", {Wait(183), FadeTo(90, kOpaque), Wait(45)}, true},
    };
    return s;
}

}  // namespace

const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots = {Shot1(), Shot2(), Shot3(), Shot4(), Shot5(),
                                            Shot6(), Shot7(), Shot8(), Shot9()};
    return shots;
}

int FramesOf(const Timeline& timeline) {
    int frames = 0;
    for (const Step& step : timeline.steps) frames += step.frames;
    return frames;
}

}  // namespace intro
