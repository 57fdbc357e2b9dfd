// The place screen's menus, in a new game of their own given what the
// opening's story gives (notes, items, an open place): the bottom bar in each of its modes with the movement list and its
// confirmation, the top strip folded and open, the bag and the notebook,
// and the tutorial overlay for each kind of step the place screen and the
// collection hub show.
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "manager/script_manager/script_manager.h"
#include "model/static/tutorial_static.h"
#include "model/user/user_action.h"
#include "model/user/user_place.h"
#include "tour.h"
#include "utils/table_view.h"
#include "views/base/popup/base_popup.h"
#include "views/base/popup/popup_controller.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/popup/collection_popup/popup_collection_layer.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kTearoom(138, 106, 79);
// All three mode buttons turn this colour when active, so the mode is known by where it is found:
// x 310 for interview, 430 for search and 550 for movement, all at height 150.
const engine::Color3B kActiveButton(240, 192, 64);
const engine::Color3B kLockedThumb(90, 90, 90);
const engine::Color3B kBagTop(200, 180, 140);
const engine::Color3B kNotebook(243, 234, 214);
const engine::Color3B kStrip(44, 52, 80);
const engine::Color3B kBagIcon(160, 96, 60);
const engine::Color3B kNoteIcon(106, 138, 60);
// Has the same value as the constant of that name in kit_steps.cpp. Both stand in unnamed
// namespaces, so they do not clash, but a change of the panel art has to be made in each.
const engine::Color3B kPanel(232, 220, 196);

// A point on a centre dialog's panel, left of its message.
const engine::Point kDialogMargin(90, 498);

// The movement list's cells (the list's own layout).
const engine::Point kCellCentre(95, 73.5f);
// Inside an icon of the strip, clear of its label.
const engine::Point kIconCorner(12, 12);

DataController* Data() {
    return DataController::SharedController();
}

TutorialController* Tutorial() {
    return TutorialController::SharedController();
}

// Gives null when the running scene is not a place screen, or when there is none, so callers test
// the result before they use it. It is asked afresh each time because FreshPlace replaces the
// scene.
PlaceScene* Running() {
    return dynamic_cast<PlaceScene*>(engine::Director::shared().getRunningScene());
}

// No step current and no overlay: the menus answer every tap.
void NoTutorial() {
    Tutorial()->set_tutorial_static(nullptr);
    Tutorial()->RemoveTutorialView();
}

// A fresh screen of the current place with no mode shown, past its
// curtain; the strip folded or open as asked.
PlaceScene* FreshPlace(Tour& tour, bool folded = false) {
    // Clears the tutorial first, so a step left by an earlier screen does not show over the new
    // one. Anything that wants a tutorial step must therefore set it after this call.
    NoTutorial();
    // The fold state lives in the data controller, not in the scene, and is set before the scene
    // is built.
    Data()->set_is_fold(folded);
    auto* scene = new PlaceScene;
    scene->init();
    scene->ResetGameData(nullptr);
    engine::Director::shared().replaceScene(scene);
    // The scene has been handed to the director by now, so the reference from new can go.
    scene->release();
    tour.Seconds(1.5);
    // Returns what is running after the wait, not the pointer made above, so the result is null if
    // another kind of scene has taken over.
    return Running();
}

void TapButton(Tour& tour, PlaceBottomMenuLayer::Tag tag) {
    // Without a place screen there is no tap, but the half second still passes, so the probes of
    // the step then report the failure.
    if (PlaceScene* scene = Running()) tour.TapNode(scene->bottom_menu_layer()->button(tag));
    tour.Seconds(0.5);
}

// The window point of a movement cell's middle, where the list rests.
engine::Point MovementCell(unsigned int index) {
    PlaceScene* scene = Running();
    TableView* table = scene ? scene->bottom_menu_layer()->movement_table_view() : nullptr;
    // A point outside the window stands for no table, which keeps callers free of a null check of
    // their own.
    if (!table) return engine::Point(-1, -1);
    // Adds where the content is scrolled to, where the cell lies in the content and the cell's
    // middle. With the content at -100 and a cell at 190, the middle is at -100 + 190 + 95 = 185
    // across the table, which is then turned into a window point.
    return table->convertToWorldSpace(table->getContentOffset() + table->OffsetFromIndex(index) + kCellCentre);
}

// The result serves as an index into place_list and also as the cell index for MovementCell, so
// both uses rely on the list and the table having the same order. It is -1 when there is no place
// screen, no list or no such key.
int PlaceIndex(const char* key) {
    PlaceScene* scene = Running();
    engine::Array* places = scene ? scene->game_manager()->place_list() : nullptr;
    for (unsigned int i = 0; places && i < places->count(); ++i) {
        auto* place = engine::as<UserPlace>(places->objectAtIndex(i));
        // The key is tested for null before it goes into std::string, which cannot be built from a
        // null pointer.
        if (place && place->system_key() && std::string(place->system_key()) == key) return static_cast<int>(i);
    }
    return -1;
}

// The result goes straight to set_tutorial_static, where null means that no step is current, as in
// NoTutorial.
TutorialStatic* Step(const char* key) {
    return engine::as<TutorialStatic>(Data()->model()->FindStaticDataBySystemKey("tutorials", key));
}

// A step made current on a fresh screen, its overlay laid on.
void ShowStep(Tour& tour, const char* key, bool folded = false) {
    // Has to come before the step is set, because FreshPlace clears the current step.
    FreshPlace(tour, folded);
    Tutorial()->set_tutorial_static(Step(key));
    Tutorial()->ShowTutorialView("", engine::Point(0, 0));
    tour.Frames(30);
}

// The hub opened from the strip while a hub step is current.
void ShowHubStep(Tour& tour, const char* key) {
    FreshPlace(tour);
    // Set between the fresh screen, which would clear it, and the opening of the hub, so the step
    // is already current when the hub is built. Unlike ShowStep, this does not call
    // ShowTutorialView itself.
    Tutorial()->set_tutorial_static(Step(key));
    auto* hub = new PopupCollectionLayer;
    hub->InitWithDelegate(Running() ? Running()->top_menu_layer() : nullptr);
    hub->OpenPopup(true, true);
    hub->release();
    tour.Frames(40);
}

// The dialog on top of the running screen closed, as its button would.
void CloseTopPopup(Tour& tour) {
    PlaceScene* scene = Running();
    engine::Array* popups = scene && scene->popup_controller() ? scene->popup_controller()->popups() : nullptr;
    // The last popup in the list is the one on top. With none open this only waits, so the
    // function can be used as a step's clean-up whether or not its dialog appeared.
    if (popups && popups->count())
        if (auto* popup = engine::as<BasePopup>(popups->lastObject())) popup->ClosePopup();
    tour.Frames(30);
}

// The screen's dialogue and what its lines open, played to their end.
void PlayOutDialogue(Tour& tour) {
    // Each round closes one popup or moves the script on by one tap, and the loop ends early when
    // neither is left. The limit of 40 keeps a script that never ends from hanging the tour.
    for (int i = 0; i < 40; ++i) {
        PlaceScene* scene = Running();
        engine::Array* popups =
            scene && scene->popup_controller() ? scene->popup_controller()->popups() : nullptr;
        // Popups go first, since a line of the script may have opened one and the next line is
        // tapped only once nothing lies over the screen.
        if (popups && popups->count()) {
            CloseTopPopup(tour);
        } else if (scene && ScriptManager::SharedManager()->IsScripting()) {
            tour.TapNode(scene->bottom_menu_layer()->next_menu_item());
            tour.Frames(2);
        } else {
            break;
        }
    }
    // Also drops any tutorial step that is current once the dialogue has ended, so that the menus
    // answer the taps that follow.
    NoTutorial();
}

// The overlay's pointer: where its hole or arrow stands.
void ExpectPointerAt(Tour& tour, const engine::Point& at, const char* what) {
    // Asks only for a lit point and no exact colour, so it holds whatever the pointer shows there.
    tour.Expect({at, Probe::kLit, {}, what});
}

TourStep TutorialStep(const char* screen, const char* key, std::vector<Probe> probes, bool folded = false) {
    // The set-up function keeps the key as a bare pointer and runs long after this returns, so the
    // key must outlive the steps, as the string literals passed here do.
    return {screen, [key, folded](Tour& tour) { ShowStep(tour, key, folded); }, std::move(probes),
            [](Tour&) { NoTutorial(); }};
}

}  // namespace

// The steps up to the notebook build on one another and must run in this order: the first starts
// the game, the locked garden is tapped before it is opened, and several steps go on with the
// screen the one before left. The tutorial steps each start from a fresh place screen but still
// need the same game.
std::vector<TourStep> PlaceMenuSteps() {
    std::vector<TourStep> steps;
    steps.push_back({"place-menu-search",
                     [](Tour& tour) {
                         UsePlaceGame(tour, "place_menus");
                         NewPlaceGame(tour);
                         // The notes and items the story gives on its way,
                         // as its actions give them.
                         for (const char* key : {"a_2_note", "a_2_letter", "a_7_note", "a_8_photo"})
                             if (UserAction* action = Data()->FindUserActionByActionKey(key))
                                 Data()->ExcuteActionByUserAction(action);
                         // The first screen is there to play its dialogue out. The second one,
                         // laid after that, starts with no mode shown, so the search button is
                         // tapped from a known state.
                         FreshPlace(tour);
                         PlayOutDialogue(tour);
                         FreshPlace(tour);
                         TapButton(tour, PlaceBottomMenuLayer::kTagSearchButton);
                     },
                     {{engine::Point(320, 900), Probe::kColour, kTearoom, "the tea room"},
                      {engine::Point(430, 150), Probe::kColour, kActiveButton, "the search mode's button"}}});
    steps.push_back({"place-menu-movement",
                     [](Tour& tour) {
                         // Goes on with the screen the search step left, so this is a change from
                         // one mode to another and not a first choice.
                         TapButton(tour, PlaceBottomMenuLayer::kTagMovementButton);
                         const int garden = PlaceIndex("pl_garden");
                         if (garden >= 0)
                             tour.Expect({MovementCell(static_cast<unsigned int>(garden)), Probe::kColour,
                                          kLockedThumb, "the garden's locked cell"});
                     },
                     {{engine::Point(550, 150), Probe::kColour, kActiveButton, "the movement mode's button"}}});
    steps.push_back({"place-menu-move-locked",
                     [](Tour& tour) {
                         const int garden = PlaceIndex("pl_garden");
                         // The garden is still locked here, so the tap is expected to bring a
                         // message and not the question that the next step gets from the same
                         // cell.
                         if (garden >= 0) tour.Tap(MovementCell(static_cast<unsigned int>(garden)));
                         tour.Seconds(0.5);
                     },
                     {{kDialogMargin, Probe::kColour, kPanel, "the locked place's message"},
                      {engine::Point(320, 1100), Probe::kDimmed, {}, "the place behind the message"}},
                     CloseTopPopup});
    steps.push_back({"place-menu-move-confirm",
                     [](Tour& tour) {
                         // The garden opened, as the story's unlock does.
                         PlaceScene* scene = Running();
                         const int garden = PlaceIndex("pl_garden");
                         if (!scene || garden < 0) return;
                         auto* place =
                             engine::as<UserPlace>(scene->game_manager()->place_list()->objectAtIndex(garden));
                         // Changes the place in the game's data, not only on the screen, and no
                         // later step locks it again. The locked-cell steps must therefore stay
                         // before this one.
                         place->set_is_locked(false, true);
                         // The cells on show were made while the garden was locked, so the list
                         // has to be loaded again to show it open.
                         scene->bottom_menu_layer()->ReloadMovementTableView();
                         tour.Frames(2);
                         // The cell's point is worked out anew after the reload. From the middle
                         // (95, 73.5), the shift of (-60, -40) gives (35, 33.5), near the cell's
                         // lower left corner.
                         tour.Expect({MovementCell(static_cast<unsigned int>(garden)) + engine::Point(-60, -40),
                                      Probe::kDimmed, {}, "the garden's open cell"});
                         // Only brings up the question. The step's clean-up closes the dialog
                         // without answering it, and the next step starts from a fresh screen.
                         tour.Tap(MovementCell(static_cast<unsigned int>(garden)));
                         tour.Seconds(0.5);
                     },
                     {{kDialogMargin, Probe::kColour, kPanel, "the move's question"}},
                     CloseTopPopup});
    steps.push_back({"place-menu-interview",
                     [](Tour& tour) {
                         // A fresh screen gets rid of the movement list. The interview can start a
                         // dialogue, which is why this step leaves through PlayOutDialogue and not
                         // through a single popup's closing.
                         FreshPlace(tour);
                         TapButton(tour, PlaceBottomMenuLayer::kTagInterviewButton);
                     },
                     {{engine::Point(310, 150), Probe::kColour, kActiveButton, "the interview mode's button"}},
                     PlayOutDialogue});
    steps.push_back({"place-top-menu-folded",
                     [](Tour& tour) {
                         // Asks for a folded strip and leaves it so, because the next step opens
                         // it from this same screen.
                         PlaceScene* scene = FreshPlace(tour, true);
                         if (scene)
                             tour.Expect({Tour::WorldPoint(scene->top_menu_layer()->icon_bag(), kIconCorner), Probe::kColour,
                                          kBagIcon, "the bag's icon"});
                     },
                     {}});
    steps.push_back({"place-top-menu-open",
                     [](Tour& tour) {
                         PlaceScene* scene = Running();
                         if (!scene) return;
                         // The button is tapped on the strip the step before left folded. On an
                         // open strip the same tap would be the wrong way round for the probes
                         // below.
                         tour.TapNode(scene->top_menu_layer()->icon_fold_button());
                         tour.Seconds(0.6);
                         PlaceTopMenuLayer* top = scene->top_menu_layer();
                         tour.Expect({Tour::WorldPoint(top->icon_note(), kIconCorner), Probe::kColour, kNoteIcon,
                                      "the notebook's icon"});
                         const engine::Point strip = Tour::WorldCentre(top->strip_background());
                         // Taken 46 to the side of the strip's middle, where its own background
                         // shows and not the icons.
                         tour.Expect({engine::Point(strip.x + 46, strip.y), Probe::kColour, kStrip,
                                      "the strip's edge"});
                     },
                     {}});
    steps.push_back({"place-bag",
                     [](Tour& tour) {
                         if (PlaceScene* scene = Running()) tour.TapNode(scene->top_menu_layer()->icon_bag());
                         tour.Seconds(0.5);
                     },
                     {{engine::Point(320, 1100), Probe::kColour, kBagTop, "the bag's top"}},
                     [](Tour& tour) {
                         // Closes the bag through the back key, since the notebook step taps an
                         // icon on the same screen and needs nothing lying over it.
                         tour.PressBack();
                         tour.Frames(2);
                     }});
    steps.push_back({"place-notebook",
                     [](Tour& tour) {
                         if (PlaceScene* scene = Running()) tour.TapNode(scene->top_menu_layer()->icon_note());
                         tour.Seconds(0.5);
                     },
                     {{engine::Point(320, 900), Probe::kColour, kNotebook, "the notebook's page"}},
                     [](Tour& tour) {
                         tour.PressBack();
                         tour.Frames(2);
                     }});

    // The tutorial: one step of each kind, each over a fresh screen.
    steps.push_back({"tutorial-interview",
                     [](Tour& tour) {
                         ShowStep(tour, "tu_1_talk");
                         PlaceScene* scene = Running();
                         if (!scene) return;
                         // Just above the button, in the hole: the place as
                         // it is.
                         const engine::Point button =
                             scene->bottom_menu_layer()->button(PlaceBottomMenuLayer::kTagInterviewButton)->getPosition();
                         // The button's position is used as a window point without conversion,
                         // which holds only while its parents lie at the window's origin. The
                         // point 72 above the middle clears the button, so the tea room's own
                         // colour is expected there, with no dimming.
                         tour.Expect({button + engine::Point(0, 72), Probe::kColour, kTearoom, "the place in the hole"});
                     },
                     {{engine::Point(320, 900), Probe::kDimmed, {}, "the dimmed place"}},
                     [](Tour&) { NoTutorial(); }});
    steps.push_back(TutorialStep("tutorial-search", "tu_1_search",
                                 {{engine::Point(320, 900), Probe::kDimmed, {}, "the dimmed place"}}));
    // Here the place is expected in its full colour, where the search step before expects it
    // dimmed at the same point. The notebook step further down is of this undimmed kind too.
    steps.push_back(TutorialStep("tutorial-item", "tu_1_item",
                                 {{engine::Point(320, 900), Probe::kColour, kTearoom, "the undimmed place"}}));
    steps.push_back(TutorialStep("tutorial-movement", "tu_2_move",
                                 {{engine::Point(320, 900), Probe::kDimmed, {}, "the darker place"}}));
    steps.push_back({"tutorial-place",
                     [](Tour& tour) {
                         // Starts with the same tutorial step as the screen before. It is the tap
                         // on the movement button that takes the pointer on to the list.
                         ShowStep(tour, "tu_2_move");
                         // The movement button passes to the garden's cell.
                         TapButton(tour, PlaceBottomMenuLayer::kTagMovementButton);
                         // Time for the overlay to reach its new place, on top of the half second
                         // TapButton waits. The cell's point is worked out only afterwards, when
                         // the list rests.
                         tour.Frames(30);
                         const int garden = PlaceIndex("pl_garden");
                         if (garden >= 0)
                             ExpectPointerAt(tour, MovementCell(static_cast<unsigned int>(garden)),
                                             "the garden's cell in the hole");
                     },
                     {{engine::Point(320, 900), Probe::kDimmed, {}, "the dimmed place"}},
                     [](Tour&) { NoTutorial(); }});
    // The last argument folds the strip, as this step of the tutorial is about unfolding it.
    steps.push_back(TutorialStep("tutorial-fold", "tu_3_fold",
                                 {{engine::Point(320, 700), Probe::kDimmed, {}, "the dimmed place"}}, true));
    steps.push_back(TutorialStep("tutorial-notebook", "tu_3_note",
                                 {{engine::Point(320, 700), Probe::kColour, kTearoom, "the undimmed place"}}));
    steps.push_back(TutorialStep("tutorial-bag", "tu_3_bag",
                                 {{engine::Point(320, 700), Probe::kDimmed, {}, "the dimmed place"}}));
    steps.push_back(TutorialStep("tutorial-collection", "tu_4_collection",
                                 {{engine::Point(320, 700), Probe::kDimmed, {}, "the dimmed place"}}));
    for (const auto& [screen, key] : std::vector<std::pair<const char*, const char*>>{
             {"tutorial-hub-puzzles", "tu_4_puzzle"},
             {"tutorial-hub-characters", "tu_4_character"},
             {"tutorial-hub-achievements", "tu_4_achievement"},
             {"tutorial-hub-close", "tu_4_close"}}) {
        // The key is copied into a capture of its own, because a structured binding cannot be
        // captured by name before C++20. The copied pointer refers to a literal, so it stays valid
        // after the loop's list is gone.
        steps.push_back({screen, [key = key](Tour& tour) { ShowHubStep(tour, key); },
                         {{engine::Point(320, 1240), Probe::kDimmed, {}, "the place behind the hub"}},
                         [](Tour&) { NoTutorial(); }});
    }
    // The place screen's game goes, and the one before it comes back.
    steps.back().leave = [](Tour& tour) {
        // This replaces the clean-up that the last hub step was given in the loop, so the tutorial
        // has to be cleared here as well. The game is left only after the last step: a step added
        // below this assignment would run without it.
        NoTutorial();
        LeavePlaceGame(tour);
    };
    return steps;
}

}  // namespace tour
