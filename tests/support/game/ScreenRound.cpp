/*
 * Drives the game's screens by taps and back presses and notes each screen that does not come.
 * ReachMainMenu must bring the title to the main menu first, since Play gives up at once
 * elsewhere. Play then opens the settings, the collection pages and the episode list with its
 * place and puzzle, each step starting from the main menu that the one before returned to. Screens
 * are looked up from the running scene or the top popup, and waits step the harness's frames, so
 * time here is virtual.
 */
#include "support/game/ScreenRound.h"

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/base/Array.h"
#include "engine/menu/MenuItem.h"
#include "model/user/user_puzzle.h"
#include "views/base/popup/base_popup.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/layer/episode_choice_layer.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/popup/collection_popup/popup_collection_layer.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/title/title_scene.h"
#include "views/title/title_sub_scene.h"

namespace testing_support {

namespace {

// WaitFor counts 60 frames a second, so this allows 300 frames for a screen.
constexpr double kScreenWait = 5;
// The place screen's prologue close button and dialogue panel.
const engine::Point kPrologueButton(580, 60);
const engine::Point kDialoguePanel(300, 60);
constexpr int kFirstLines = 6;
// The episode whose puzzles the rounds replay, one a round in turn, so
// every kind comes.
const char* const kReplayedEpisode = "ep_1";

}  // namespace

// A null node is passed over without a miss; the caller finds out when the next screen does not
// come. The two frames let the tap take effect before anything is looked up.
void ScreenRound::Tap(const engine::Node* node) {
    if (!node) return;
    game_.h().Tap(Harness::WorldCentre(node));
    game_.h().StepFrames(2);
}

void ScreenRound::Back() {
    game_.h().PressBack();
    game_.h().StepSeconds(0.5);
}

bool ScreenRound::ReachMainMenu() {
    if (!game_.WaitFor([&] { return game_.Running<TitleScene>() != nullptr; }, kScreenWait)) {
        Miss("title");
        return false;
    }
    game_.h().StepSeconds(1);
    // The title's tap; on the first launch the intro opens over the main
    // menu and a touch leaves it.
    for (int i = 0; i < 3 && !(game_.Running<TitleSubScene>() && !game_.TopPopup()); ++i) {
        // Each pass taps the same spot and gives the game a second. The loop ends early once the
        // main menu runs with no popup over it, so no tap lands on a clear menu.
        game_.h().Tap(engine::Point(320, 500));
        game_.h().StepSeconds(1);
    }
    if (!game_.Running<TitleSubScene>()) Miss("main menu");
    // Only the running scene decides the answer; a popup still open after the third tap does not
    // make it false.
    return game_.Running<TitleSubScene>() != nullptr;
}

void ScreenRound::Collections() {
    auto* menu = game_.Running<TitleSubScene>();
    if (!menu) return;
    Tap(menu->collection_button());
    game_.h().StepSeconds(0.5);
    auto* hub = game_.Top<PopupCollectionLayer>();
    if (!hub) {
        Miss("collection hub");
        return;
    }
    for (int tag : {PopupCollectionLayer::kAchievementButtonZ, PopupCollectionLayer::kPuzzleButtonZ,
                    PopupCollectionLayer::kCharacterButtonZ}) {
        // The tag finds a menu under the hub's container, and the menu's first child is the button
        // to tap. A missing or empty menu is noted and the other pages are still tried.
        engine::Node* button_menu = hub->container()->getChildByTag(tag);
        if (!button_menu || button_menu->getChildren().empty()) {
            Miss("collection button " + std::to_string(tag));
            continue;
        }
        Tap(button_menu->getChildren().front());
        game_.h().StepSeconds(1);
        // The hub still on top means that no page opened. Back is then left out, because it would
        // act on the hub itself and spoil the remaining buttons.
        if (game_.TopPopup() == hub) Miss("collection page " + std::to_string(tag));
        // The page, then back on the hub.
        if (game_.TopPopup() != hub) Back();
    }
    Back();
}

void ScreenRound::PlaceAndPuzzle(bool continue_game) {
    auto* menu = game_.Running<TitleSubScene>();
    if (!menu) return;
    Tap(menu->episode_button());
    if (!game_.WaitFor([&] { return game_.Running<EpisodeChoiceScene>() != nullptr; }, kScreenWait)) {
        Miss("episode list");
        return;
    }
    game_.h().StepSeconds(0.5);
    EpisodeChoiceLayer* list = game_.Running<EpisodeChoiceScene>()->choice_layer();
    Tap(continue_game ? list->continue_button() : list->new_button());
    game_.h().StepSeconds(0.5);
    // The dialog is optional: Top gives null when there is no popup or one of another type, and
    // the round goes on to wait for the place.
    if (auto* confirm = game_.Top<CenterPopAType>()) Tap(confirm->yes_item());
    if (!game_.WaitFor([&] { return game_.Running<PlaceScene>() != nullptr; }, kScreenWait)) {
        Miss("place");
        // A continue without a game on the way: the list's message.
        Back();
        Back();
        return;
    }
    game_.h().StepSeconds(2.5);
    game_.h().Tap(kPrologueButton);
    game_.h().StepSeconds(1);
    for (int i = 0; i < kFirstLines; ++i) {
        game_.h().Tap(kDialoguePanel);
        game_.h().StepSeconds(0.6);
    }
    // A replay from the puzzle collection, as its cell starts one.
    engine::Array* puzzles = DataController::SharedController()->GetUserPuzzlesByEpisodeKey(kReplayedEpisode, false, false);
    // The counter moves on only when there are puzzles, and the remainder wraps it: with three
    // puzzles the rounds take indexes 0, 1, 2, then 0 again.
    UserPuzzle* puzzle = puzzles && puzzles->count()
                             ? engine::as<UserPuzzle>(puzzles->objectAtIndex(replays_++ % puzzles->count()))
                             : nullptr;
    if (puzzle) {
        SceneController* switcher = SceneController::SharedController();
        // The replay has no receiver, callback or action; the puzzle itself is handed over, and
        // the last argument is true, unlike when a puzzle is entered from the story.
        switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr, puzzle, true);
        switcher->ChangeScene();
    }
    // Looks the frame up afresh at each use, because a tap can end the puzzle scene and leave a
    // kept pointer dangling. Null means that the puzzle scene is not running.
    auto frame = [&]() -> PuzzleRootLayer* {
        auto* scene = game_.Running<APuzzleScene>();
        return scene ? scene->RootLayer() : nullptr;
    };
    if (!puzzle || !game_.WaitFor([&] { return frame() != nullptr; }, kScreenWait)) {
        Miss("puzzle");
    } else {
        // The cover leaves 3.5 s after it entered, so the info item is tapped just after that; the
        // second that follows outlasts the panel's 0.6 s roll.
        game_.h().StepSeconds(3.6);
        Tap(frame()->info_item());
        game_.h().StepSeconds(1);
        // The way out (its dialog's yes when one asks); a board that takes
        // no taps while it shows itself is left once it is done.
        constexpr int kTries = 8;
        // A try takes about 1.5 s at most, half a second after the tap and up to one second
        // waiting for the place, so eight tries give a busy board about 12 s.
        for (int i = 0; i < kTries && frame(); ++i) {
            Tap(frame()->back_item());
            game_.h().StepSeconds(0.5);
            // The back tap may already have ended the scene, so the frame is checked again. The
            // last child of the popup layer is the newest one, and the cast gives null for
            // anything but the yes dialog.
            if (frame())
                if (auto* dialog = dynamic_cast<CenterPopAType*>(frame()->popup_layer()->getChildren().empty()
                                                                      ? nullptr
                                                                      : frame()->popup_layer()->getChildren().back()))
                    Tap(dialog->yes_item());
            if (game_.WaitFor([&] { return game_.Running<PlaceScene>() != nullptr; }, 1)) break;
        }
        // Returns at once when the loop ended on the place; otherwise this is a last wait of 5 s
        // before the miss.
        if (!game_.WaitFor([&] { return game_.Running<PlaceScene>() != nullptr; }, kScreenWait))
            Miss("back from the puzzle");
    }
    game_.h().StepSeconds(1);
    // The back key: the episode list, then the main menu.
    for (int i = 0; i < 4 && !game_.Running<EpisodeChoiceScene>(); ++i) Back();
    game_.h().StepSeconds(0.5);
    // The scene is tested before each press, so that no further back key is sent once the main
    // menu runs, where it would act on the menu.
    for (int i = 0; i < 4 && !game_.Running<TitleSubScene>(); ++i) Back();
    if (!game_.WaitFor([&] { return game_.Running<TitleSubScene>() != nullptr; }, kScreenWait))
        Miss("main menu again");
}

void ScreenRound::Play(bool continue_game) {
    auto* menu = game_.Running<TitleSubScene>();
    if (!menu) {
        Miss("main menu at the start");
        return;
    }
    // The menu pointer is used only before the first step; Collections and PlaceAndPuzzle each
    // fetch the running menu again.
    Tap(menu->setting_button());
    game_.h().StepSeconds(1);
    if (!game_.TopPopup()) Miss("settings");
    Back();
    Collections();
    PlaceAndPuzzle(continue_game);
    game_.h().StepSeconds(1);
}

}  // namespace testing_support
