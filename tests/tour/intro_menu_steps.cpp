// The intro, the settings with their credits and the in-place menu, over a
// plain game scene.
#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tour.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/ending_credit/ending_credit_popup.h"
#include "views/popup/intro/layer/intro_popup.h"
#include "views/popup/menu_popup/layer/popup_menu_layer.h"
#include "views/popup/setting_popup/entity/on_off_control.h"
#include "views/popup/setting_popup/popup_setting_layer.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json) the probes
// look for.
const engine::Color3B kBar(0, 0, 0);
const engine::Color3B kHouse(107, 79, 58);
const engine::Color3B kBoss(140, 74, 63);
// Used for the panel of the settings and for that of the in-place menu.
const engine::Color3B kSettingPanel(239, 230, 210);
const engine::Color3B kKnob(63, 111, 159);
const engine::Color3B kTrack(93, 93, 102);
const engine::Color3B kCredits(31, 38, 54);
const engine::Color3B kClose(176, 64, 64);
const engine::Color3B kMenuHeader(138, 90, 60);

// Null when no popup is open or the one on top is not the intro, which is how IntoShot notices
// that the intro has ended.
IntroPopup* TopIntro(Tour& tour) {
    engine::Array* stack = tour.scene()->popup_controller()->popups();
    return stack->count() ? dynamic_cast<IntroPopup*>(stack->lastObject()) : nullptr;
}

// Runs the intro on until `shot` has run for `frames` frames.
void IntoShot(Tour& tour, int shot, int frames) {
    // Advances one frame at a time so that the wait stops on the very frame the shot begins. The
    // comparison is >=, so a shot already passed ends the wait at once, and 4000 frames is the
    // limit if the intro stops advancing.
    for (int i = 0; i < 4000; ++i) {
        IntroPopup* intro = TopIntro(tour);
        if (!intro || intro->current_shot() >= shot) break;
        tour.Frames(1);
    }
    // These frames run in every case. They count from the shot's start only if the loop above had
    // to wait for it; if the shot was already running, they are added to the time it has run.
    tour.Frames(frames);
}

void ExpectLetterbox(Tour& tour) {
    // Both points lie 20 in from the window's edges, one at the upper left and one at the lower
    // left, so the bars must be more than 20 high.
    const engine::Size win = tour.WinSize();
    tour.Expect({engine::Point(20, win.height - 20), Probe::kColour, kBar, "the upper bar"});
    tour.Expect({engine::Point(20, 20), Probe::kColour, kBar, "the lower bar"});
}

// A point of a panel of that size centred in the window, from its
// lower-left corner.
engine::Point InPanel(Tour& tour, const engine::Sprite* panel, float x, float y) {
    // Half of each size gives the panel's lower-left corner: in a window 640 wide a panel 560 wide
    // starts at 320 - 280 = 40, so x = 20 becomes 60. This holds only for a panel that is centred
    // and drawn at its own size.
    const engine::Size size = panel->getContentSize();
    return engine::Point(tour.WinSize().width / 2 - size.width / 2 + x,
                         tour.WinSize().height / 2 - size.height / 2 + y);
}

}  // namespace

std::vector<TourStep> IntroMenuSteps() {
    std::vector<TourStep> steps;

    // The house out of the dark, its first caption shown.
    steps.push_back({"intro-shot1",
                     [](Tour& tour) {
                         tour.PlainScene("메인 메뉴");
                         // The banner of the step before slides away first.
                         tour.Seconds(5);
                         auto* intro = new IntroPopup;
                         intro->InitWithDelegate(nullptr, nullptr);
                         intro->OpenPopup(true, true);
                         // The open popup is kept by the scene from here on. The intro is left
                         // running at the end of this step, because the next two steps carry on
                         // with it.
                         intro->release();
                         tour.Frames(250);
                         ExpectLetterbox(tour);
                         tour.Expect({engine::Point(90, 250), Probe::kColour, kHouse, "the house"});
                     },
                     {}});

    // Papers falling off the boss's desk, the first caption shown.
    steps.push_back({"intro-shot4",
                     [](Tour& tour) {
                         // No scene is made here: the step takes up the intro opened by
                         // intro-shot1 and has to run after it. The extra 110 frames let the shot
                         // play before it is probed.
                         IntoShot(tour, 4, 110);
                         ExpectLetterbox(tour);
                         tour.Expect({engine::Point(330, 820), Probe::kColour, kBoss, "the boss"});
                     },
                     {}});

    // The old hero dissolving into the new one.
    steps.push_back(
        {"intro-shot9",
         [](Tour& tour) {
             // Carries on with the same intro from shot 4, so this step too depends on the order
             // of the list.
             IntoShot(tour, 9, 120);
             ExpectLetterbox(tour);
             tour.Expect({engine::Point(320, tour.WinSize().height / 2), Probe::kLit, {}, "the hero"});
         },
         {}});

    // The settings with vibration switched off.
    steps.push_back(
        {"settings",
         [](Tour& tour) {
             tour.PlainScene("설정");
             auto* settings = new PopupSettingLayer;
             settings->InitWithDelegate(nullptr);
             settings->OpenPopup(true, true);
             settings->release();
             tour.Frames(2);
             OnOffControl* vibrate = settings->vibrate_control();
             const engine::Size track = vibrate->getContentSize();
             // The tap lands at four fifths of the switch's width: on a track 100 wide that is x =
             // 80, in the right part, where the knob stands when the switch is off.
             tour.Tap(vibrate->convertToWorldSpace(engine::Point(track.width * 0.8f, track.height / 2)));
             tour.Frames(2);
             engine::Sprite* panel = settings->panel();
             tour.Expect({InPanel(tour, panel, 20, 111), Probe::kColour, kSettingPanel, "the panel"});
             // The music switch is left alone and so shows the "on" position, with the knob at the
             // left end. Its point is worked out with the vibration switch's height, so the two
             // controls must be equally high.
             const engine::Point bgm_knob =
                 settings->bgm_control()->convertToWorldSpace(engine::Point(6, track.height / 2));
             tour.Expect({bgm_knob, Probe::kColour, kKnob, "the music switch's knob, on"});
             const engine::Point vibrate_left =
                 vibrate->convertToWorldSpace(engine::Point(6, track.height / 2));
             const engine::Point vibrate_knob =
                 vibrate->convertToWorldSpace(engine::Point(track.width - 6, track.height / 2));
             // Two probes are needed to show that the knob has moved: the left end, 6 in, must now
             // show bare track, and the right end, 6 in from the other side, must show the knob.
             tour.Expect({vibrate_left, Probe::kColour, kTrack, "the vibration switch's track"});
             tour.Expect({vibrate_knob, Probe::kColour, kKnob, "the vibration switch's knob, off"});
             tour.Expect({engine::Point(20, 20), Probe::kDimmed, {}, "the dimmed scene"});
         },
         {}});

    // The credits rolling over the settings.
    steps.push_back({"settings-credits",
                     [](Tour& tour) {
                         // Uses the settings that the step before left open on top of the stack,
                         // so it has to run directly after it. If another popup is on top, the tap
                         // is left out and the expectations below are still made.
                         engine::Array* stack = tour.scene()->popup_controller()->popups();
                         auto* settings = dynamic_cast<PopupSettingLayer*>(stack->lastObject());
                         if (settings) {
                             engine::MenuItemSprite* credit = settings->credit_item();
                             tour.Tap(credit->convertToWorldSpace(engine::Point(
                                 credit->getContentSize().width / 2, credit->getContentSize().height / 2)));
                         }
                         // Gives the credits time to open and to roll into view before they are
                         // probed.
                         tour.Frames(120);
                         const engine::Size win = tour.WinSize();
                         tour.Expect({engine::Point(100, 400), Probe::kColour, kCredits, "the credits"});
                         tour.Expect({engine::Point(win.width - 30, win.height - 30), Probe::kColour, kClose,
                                      "the close button"});
                     },
                     {}});

    // The in-place menu over a place screen.
    steps.push_back(
        {"in-place-menu",
         [](Tour& tour) {
             tour.PlainScene("장소");
             auto* menu = new PopupMenuLayer;
             menu->InitWithDelegate(nullptr);
             menu->OpenPopup(true, true);
             menu->release();
             // Set on the menu after release; the pointer is still good because the open popup is
             // held by the scene.
             menu->set_controlled_by_back(true);
             tour.Frames(2);
             engine::Sprite* panel = menu->panel();
             tour.Expect({InPanel(tour, panel, 20, 111), Probe::kColour, kSettingPanel, "the panel"});
             // The header is measured down from the panel's upper edge, so this point follows a
             // change of the panel's height, while the panel's own probe is fixed from the
             // lower-left corner.
             tour.Expect({InPanel(tour, panel, 70, panel->getContentSize().height - 30), Probe::kColour,
                          kMenuHeader, "the header"});
             tour.Expect({engine::Point(20, 20), Probe::kDimmed, {}, "the dimmed scene"});
         },
         {}});

    return steps;
}

}  // namespace tour
