// The game from its launch, through the real screens: the splash, the
// title, the main menu, the episode list with an open, a locked and a
// finished episode, its lock message and confirmation, and the newspaper.
// The place screen and the puzzles are not on screen yet, so the first
// episode is finished the way the story engine ends it: its puzzles solved
// and, at its last mission, the episode completed and its newspaper shown.
#include <ctime>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_episode.h"
#include "model/user/user_puzzle.h"
#include "tour.h"
#include "utils/scroll_view.h"
#include "utils/table_view.h"
#include "utils/velto_notificator.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/entity/episode_choice_table_cell.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/layer/episode_choice_layer.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/episode/result/layer/episode_result_layer.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/title/title_sub_scene.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kSplash(0x24, 0x32, 0x4a);
const engine::Color3B kTitle(0x2d, 0x3e, 0x5c);
const engine::Color3B kMenu(0x34, 0x46, 0x5f);
const engine::Color3B kEpisodeButton(0xb5, 0x52, 0x3b);
const engine::Color3B kCollectionButton(0x6c, 0x7f, 0x3f);
const engine::Color3B kSettingButton(0x4f, 0x6f, 0x96);
const engine::Color3B kShareButton(0xf6, 0xd4, 0x4a);
const engine::Color3B kListBackground(0x3b, 0x30, 0x27);
const engine::Color3B kPageButton(0xc9, 0xa7, 0x6b);
const engine::Color3B kCard(0xef, 0xe6, 0xd2);
const engine::Color3B kFirstThumb(0x5f, 0x7f, 0x9f);
const engine::Color3B kBottomButton(0x8c, 0x3b, 0x2e);
const engine::Color3B kStamp(0xc0, 0x39, 0x2b);
const engine::Color3B kHalfStar(0xe0, 0xa5, 0x26);
const engine::Color3B kTextPanel(247, 241, 227);
const engine::Color3B kPaper(0xf4, 0xed, 0xdc);
const engine::Color3B kArticlePicture(0x6f, 0x8f, 0xa8);

// A colour under a black of the given opacity.
engine::Color3B Under(const engine::Color3B& colour, int black_opacity) {
    auto dim = [&](int c) { return static_cast<std::uint8_t>(c * (255 - black_opacity) / 255); };
    return engine::Color3B(dim(colour.r), dim(colour.g), dim(colour.b));
}
// The lock's black, and the dimming under a dialog.
constexpr int kLockOpacity = 160;
constexpr int kDimOpacity = 128;

template <class T>
T* Running() {
    return dynamic_cast<T*>(engine::Director::shared().getRunningScene());
}

EpisodeChoiceLayer* List() {
    auto* scene = Running<EpisodeChoiceScene>();
    return scene ? scene->choice_layer() : nullptr;
}

BasePopup* TopPopup() {
    BaseScene* scene = PopupController::TargetScene();
    engine::Array* popups = scene ? scene->popup_controller()->popups() : nullptr;
    return popups && popups->count() ? engine::as<BasePopup>(popups->objectAtIndex(popups->count() - 1))
                                     : nullptr;
}

// A probe at a point of a node's own content.
Probe At(const engine::Node* node, const engine::Point& local, const engine::Color3B& colour,
         const char* what) {
    return {Tour::WorldPoint(node, local), Probe::kColour, colour, what};
}

// Probes of the card in the middle of the list: its plain paper and its
// picture, under the lock when locked.
void ExpectCard(Tour& tour, const engine::Color3B& picture, bool locked, const char* what) {
    EpisodeChoiceLayer* list = List();
    EpisodeChoiceTableCell* cell = list ? list->CurrentCell() : nullptr;
    if (!cell) return;
    const int black = locked ? kLockOpacity : 0;
    tour.Expect(At(cell->card(), engine::Point(24, 440), Under(kCard, black), "the card's paper"));
    tour.Expect(At(cell->card(), engine::Point(70, 435), Under(picture, black), what));
}

// The way the story engine ends an episode, for one that cannot be played
// on screen yet: three of its puzzles solved (three and a half stars), the
// others left for later, then the episode complete and its newspaper in
// place of the running scene.
void FinishCurrentEpisode() {
    constexpr std::size_t kSolved = 3;
    DataController* data = DataController::SharedController();
    UserEpisode* episode = data->GetCurEpisode();
    if (!episode) return;
    if (engine::Array* puzzles = episode->GetPuzzleList(false, false)) {
        for (std::size_t i = 0; i < puzzles->count() && i < kSolved; ++i) {
            auto* puzzle = engine::as<UserPuzzle>(puzzles->objectAtIndex(i));
            if (!puzzle) continue;
            puzzle->set_score(7, true);
            puzzle->set_clear_time(static_cast<long>(std::time(nullptr)), true);
            puzzle->set_is_cleared(true, true);
        }
    }
    data->LogEndGame();
    episode->SetToComplete();
    data->Save();
    data->ShowArticle();
}

}  // namespace

std::vector<TourStep> StorySteps() {
    std::vector<TourStep> steps;

    steps.push_back({"splash",
                     [](Tour& tour) {
                         tour.Launch();
                         tour.Seconds(0.5);
                     },
                     {{engine::Point(320, 300), Probe::kColour, kSplash, "the splash picture"}}});

    steps.push_back({"title",
                     [](Tour& tour) {
                         // 1.5 s after the splash entered, then the prompt
                         // fully shown again (out and in, 2 s).
                         tour.Seconds(1.2 + 2.0);
                     },
                     {{engine::Point(320, 300), Probe::kColour, kTitle, "the title picture"},
                      {engine::Point(140, 81), Probe::kLit, {}, "the tap prompt"}}});

    steps.push_back(
        {"main-menu",
         [](Tour& tour) {
             tour.Tap(engine::Point(320, 500));
             // The intro opens over the first main menu; a touch leaves it.
             tour.Frames(2);
             tour.Tap(engine::Point(320, 500));
             tour.Frames(2);
             auto* menu = Running<TitleSubScene>();
             if (!menu) return;
             tour.Expect({engine::Point(40, 900), Probe::kColour, kMenu, "the main menu's background"});
             tour.Expect(
                 At(menu->episode_button(), engine::Point(20, 20), kEpisodeButton, "the episode button"));
             tour.Expect(At(menu->collection_button(), engine::Point(10, 10), kCollectionButton,
                            "the collection button"));
             tour.Expect(
                 At(menu->setting_button(), engine::Point(10, 10), kSettingButton, "the settings button"));
             tour.Expect(At(menu->share_button(), engine::Point(10, 10), kShareButton, "the share button"));
         },
         {}});

    steps.push_back(
        {"episode-list",
         [](Tour& tour) {
             if (auto* menu = Running<TitleSubScene>()) tour.TapNode(menu->episode_button());
             tour.Frames(2);
             EpisodeChoiceLayer* list = List();
             if (!list) return;
             ExpectCard(tour, kFirstThumb, false, "the first episode's picture");
             tour.Expect(At(list->next_button(), engine::Point(24, 60), kPageButton, "the next page"));
             tour.Expect(At(list->new_button(), engine::Point(10, 10), kBottomButton, "new game"));
             tour.Expect(At(list->continue_button(), engine::Point(10, 10), kBottomButton, "continue"));
             // No page before the first.
             tour.Expect(
                 At(list->previous_button(), engine::Point(24, 60), kListBackground, "no previous page"));
         },
         {}});

    steps.push_back({"episode-list-locked",
                     [](Tour& tour) {
                         if (EpisodeChoiceLayer* list = List()) tour.TapNode(list->next_button());
                         tour.Seconds(0.5);
                         ExpectCard(tour, engine::Color3B(0x7f, 0x5f, 0x9f), true,
                                    "the second episode's picture under its lock");
                     },
                     {}});

    steps.push_back({"lock-message",
                     [](Tour& tour) {
                         if (EpisodeChoiceLayer* list = List()) tour.TapNode(list->new_button());
                         tour.Frames(2);
                         auto* dialog = engine::as<CenterPopAOneType>(TopPopup());
                         if (!dialog) return;
                         tour.Expect({tour.WorldCentre(dialog->yes_item()), Probe::kLit, {}, "its button"});
                         tour.Expect({engine::Point(40, 200), Probe::kDimmed, {}, "the dimmed list"});
                     },
                     {}});

    steps.push_back({"confirmation",
                     [](Tour& tour) {
                         if (auto* dialog = engine::as<CenterPopAOneType>(TopPopup()))
                             tour.TapNode(dialog->yes_item());
                         if (EpisodeChoiceLayer* list = List()) tour.TapNode(list->previous_button());
                         tour.Seconds(0.5);
                         if (EpisodeChoiceLayer* list = List()) tour.TapNode(list->new_button());
                         tour.Frames(2);
                         auto* dialog = engine::as<CenterPopAType>(TopPopup());
                         if (!dialog) return;
                         tour.Expect(At(dialog->message_label(), engine::Point(20, 20), kTextPanel,
                                        "the message's panel"));
                         tour.Expect({tour.WorldCentre(dialog->yes_item()), Probe::kLit, {}, "yes"});
                     },
                     {}});

    steps.push_back(
        {"newspaper-review",
         [](Tour& tour) {
             if (auto* dialog = engine::as<CenterPopAType>(TopPopup())) tour.TapNode(dialog->yes_item());
             tour.Frames(2);
             FinishCurrentEpisode();
             tour.Frames(2);
             auto* dialog = engine::as<CenterPopAType>(TopPopup());
             if (!dialog) return;
             tour.Expect({tour.WorldCentre(dialog->yes_item()), Probe::kLit, {}, "write a review"});
             tour.Expect(
                 {engine::Point(320, 1000), Probe::kColour, Under(kPaper, kDimOpacity), "the dimmed paper"});
         },
         {}});

    steps.push_back(
        {"newspaper",
         [](Tour& tour) {
             // "Later".
             if (auto* dialog = engine::as<CenterPopAType>(TopPopup())) tour.TapNode(dialog->no_item());
             tour.Seconds(0.5);
             auto* scene = Running<EpisodeResultScene>();
             EpisodeResultLayer* page = scene ? scene->result_layer() : nullptr;
             if (!page) return;
             tour.Expect(At(page->paper(), engine::Point(20, 500), kPaper, "the paper"));
             tour.Expect(At(page->scroll_view(),
                            engine::Point(100, page->scroll_view()->getViewSize().height - 40),
                            kArticlePicture, "the article's picture"));
             tour.Expect({tour.WorldCentre(page->close_button()), Probe::kLit, {}, "the close button"});
         },
         {}});

    steps.push_back(
        {"episode-list-finished",
         [](Tour& tour) {
             auto* scene = Running<EpisodeResultScene>();
             if (scene && scene->result_layer()) tour.TapNode(scene->result_layer()->close_button());
             // The stamp comes down and its dust clears; the
             // banner of the cleared episode goes by.
             tour.Seconds(1.5);
             for (int i = 0; i < 60 * 10 &&
                             VeltoNotificator::SharedNotificator()->state() != VeltoNotificator::kStateIdle;
                  ++i)
                 tour.Frames(1);
             EpisodeChoiceLayer* list = List();
             EpisodeChoiceTableCell* cell = list ? list->CurrentCell() : nullptr;
             if (!cell) return;
             ExpectCard(tour, kFirstThumb, false, "the first episode's picture");
             tour.Expect(At(cell->complete_stamp(), engine::Point(20, 20), kStamp, "the complete stamp"));
             tour.Expect(At(cell->star_holder(), engine::Point(101 + 5, 50 + 22), kHalfStar, "a star"));
         },
         {}});

    return steps;
}

}  // namespace tour
