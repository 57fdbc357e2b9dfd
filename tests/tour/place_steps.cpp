// The place screen on the demo story, in the order of play: the episode
// list's new game into the prologue, a new character's reveal, a dialogue
// line being typed with its portrait and emotion mark, the place with its
// items, and each popup the story's actions open.
#include <string>
#include <vector>

#include <filesystem>

#include "config/template/singleton_template.h"
#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/script_manager/script_manager.h"
#include "model/user/episode_dependent_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_place.h"
#include "tour.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/layer/episode_choice_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_a_type.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kTearoom(138, 106, 79);
const engine::Color3B kBar(176, 154, 112);
const engine::Color3B kTalkButton(79, 127, 176);
const engine::Color3B kActiveButton(240, 192, 64);
const engine::Color3B kUmbrella(59, 111, 176);
const engine::Color3B kHana(192, 122, 138);
const engine::Color3B kMin(122, 154, 192);
const engine::Color3B kSurprise(240, 224, 64);
const engine::Color3B kPrologue(42, 42, 58);
const engine::Color3B kPrologueButtonColour(208, 160, 64);
const engine::Color3B kPanel(232, 220, 196);
const engine::Color3B kChoice(214, 195, 154);
const engine::Color3B kRevealBack(28, 36, 56);
const engine::Color3B kNoteTop(232, 220, 196);

// The bottom bar's controls (its layout: buttons from x 278, 100 wide).
const engine::Point kInterviewButton(310, 150);
const engine::Point kSearchButton(430, 150);
const engine::Point kDialoguePanel(300, 60);
const engine::Point kPrologueButton(580, 60);

DataController* Data() {
    return DataController::SharedController();
}

PlaceScene* Running() {
    return dynamic_cast<PlaceScene*>(engine::Director::shared().getRunningScene());
}

// The place screen plays its own game, in a writable folder of its own,
// so that the steps after it find the game as the steps before it left it.
std::string g_game_folder;

// The running scene replaced by an empty one and the game's services let
// go, so that no screen holds records of the data that goes.
void UnloadGame(Tour& tour) {
    BaseScene* empty = BaseScene::create();
    engine::Director::shared().replaceScene(empty);
    tour.Frames(1);
    ScriptManager::Purge();
    DataController::PurgeController();
    Singleton<SceneController>::Purge();
    Singleton<TutorialController>::Purge();
    GameDataAccess::Reset();
    EpisodeDependentUserData::SetEpisodeKey(nullptr);
}

// The bottom panel's "next": the first tap completes a typing line.
void Next(Tour& tour, int taps = 1) {
    for (int i = 0; i < taps; ++i) {
        tour.Tap(kDialoguePanel);
        tour.Frames(2);
    }
}

// A story step handed to the running screen, as its chain would.
void Handle(Tour& tour, const char* action_key) {
    if (PlaceScene* scene = Running())
        scene->game_manager()->HandleAction(Data()->FindUserActionByActionKey(action_key));
    tour.Frames(20);
}

// A fresh tea room in search mode, for a popup to open over.
void FreshSearch(Tour& tour) {
    auto* scene = new PlaceScene;
    scene->init();
    scene->ResetGameData(nullptr);
    engine::Director::shared().replaceScene(scene);
    scene->release();
    // The curtain takes every touch until it has gone.
    tour.Seconds(1.5);
    tour.Tap(kSearchButton);
    tour.Seconds(0.5);
}

}  // namespace

void UsePlaceGame(Tour& tour, const char* folder) {
    engine::FileUtils& files = engine::FileUtils::shared();
    Data()->Save();
    UnloadGame(tour);
    g_game_folder = files.writablePath();
    const std::string own = g_game_folder + folder + "/";
    std::error_code ignored;
    std::filesystem::create_directories(own, ignored);
    files.setWritablePath(own);
}

// The episode list's new game, confirmed: the first place with its entry
// action.
void NewPlaceGame(Tour& tour) {
    auto* list = new EpisodeChoiceScene;
    list->init();
    list->ResetGameData();
    engine::Director::shared().replaceScene(list);
    list->release();
    tour.Frames(2);
    if (auto* scene = dynamic_cast<EpisodeChoiceScene*>(engine::Director::shared().getRunningScene()))
        tour.TapNode(scene->choice_layer()->new_button());
    tour.Frames(2);
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::shared().getRunningScene());
    engine::Array* popups =
        scene && scene->popup_controller() ? scene->popup_controller()->popups() : nullptr;
    auto* confirm = popups && popups->count() ? engine::as<CenterPopAType>(popups->lastObject()) : nullptr;
    if (confirm) tour.TapNode(confirm->yes_item());
    tour.Frames(2);
}

void LeavePlaceGame(Tour& tour) {
    UnloadGame(tour);
    engine::FileUtils::shared().setWritablePath(g_game_folder);
    Data();
}

std::vector<TourStep> PlaceSteps() {
    std::vector<TourStep> steps;
    steps.push_back({"place-prologue",
                     [](Tour& tour) {
                         UsePlaceGame(tour, "place_screen");
                         NewPlaceGame(tour);
                         // The picture has faded in and the close button with it.
                         tour.Frames(140);
                     },
                     {{engine::Point(320, 700), Probe::kColour, kPrologue, "the prologue picture"},
                      {kPrologueButton, Probe::kColour, kPrologueButtonColour, "its close button"}}});
    steps.push_back({"place-new-character",
                     [](Tour& tour) {
                         tour.Tap(kPrologueButton);
                         tour.Seconds(1);
                         // The first line types, "next" completes it and the
                         // next one opens the reveal of the speaker.
                         Next(tour, 2);
                         tour.Frames(90);
                     },
                     {{engine::Point(40, 1000), Probe::kColour, kRevealBack, "the reveal's backdrop"},
                      {engine::Point(300, 500), Probe::kColour, kHana, "the character's picture"}}});
    steps.push_back({"place-dialogue-typing",
                     [](Tour& tour) {
                         // The reveal closes by itself and the next line
                         // types, its speaker surprised.
                         tour.Seconds(3);
                         tour.Frames(12);
                     },
                     {{engine::Point(320, 300), Probe::kColour, kMin, "the speaker's portrait"},
                      {engine::Point(320, 20), Probe::kColour, kBar, "the dialogue panel"}}});
    steps.push_back({"place-items",
                     [](Tour& tour) {
                         // The rest of the opening: the second reveal, the
                         // last line, then interview and search as the
                         // tutorial asks.
                         Next(tour, 2);
                         tour.Seconds(4);
                         Next(tour, 2);
                         tour.Seconds(1);
                         tour.Tap(kInterviewButton);
                         tour.Seconds(0.5);
                         Next(tour, 4);
                         tour.Seconds(0.5);
                         tour.Tap(kSearchButton);
                         // The hidden line's banner has gone by.
                         tour.Seconds(4);
                     },
                     {{engine::Point(320, 900), Probe::kColour, kTearoom, "the tea room"},
                      {engine::Point(130, 520), Probe::kColour, kUmbrella, "the umbrella"},
                      {kSearchButton, Probe::kColour, kActiveButton, "the search mode's button"}}});
    steps.push_back({"popup-notebook",
                     [](Tour& tour) {
                         tour.Tap(engine::Point(151, 589));
                         tour.Seconds(0.5);
                         Next(tour, 4);
                         tour.Seconds(0.5);
                     },
                     {{engine::Point(320, 1100), Probe::kColour, kNoteTop, "the notebook's top"}}});
    steps.push_back({"popup-item",
                     [](Tour& tour) {
                         tour.Tap(engine::Point(595, 1077));
                         tour.Seconds(0.5);
                     },
                     {{engine::Point(100, 569), Probe::kColour, kPanel, "the picture dialog"}}});
    steps.push_back({"popup-unlock",
                     [](Tour& tour) {
                         tour.Tap(engine::Point(320, 410));
                         tour.Seconds(0.5);
                     },
                     {{engine::Point(100, 569), Probe::kColour, kPanel, "the picture dialog"}}});
    steps.push_back({"popup-question",
                     [](Tour& tour) {
                         FreshSearch(tour);
                         Handle(tour, "a_6_question");
                     },
                     {{engine::Point(320, 569), Probe::kColour, kChoice, "an answer"}}});
    steps.push_back({"popup-reveal",
                     [](Tour& tour) {
                         FreshSearch(tour);
                         Handle(tour, "a_q_reveal");
                     },
                     {{engine::Point(100, 569), Probe::kColour, kPanel, "the picture dialog"}}});
    steps.push_back({"popup-article",
                     [](Tour& tour) {
                         FreshSearch(tour);
                         Handle(tour, "a_8_article");
                     },
                     {{engine::Point(320, 650), Probe::kLit, {}, "the message dialog"}}});
    steps.push_back({"popup-two-answers",
                     [](Tour& tour) {
                         FreshSearch(tour);
                         Handle(tour, "a_8_question");
                     },
                     {{engine::Point(320, 520), Probe::kColour, kChoice, "an answer"}}});
    steps.back().leave = LeavePlaceGame;
    return steps;
}

}  // namespace tour
