// The collections over a plain game scene: the hub, the achievement board
// with grades of several levels, the puzzle collection with played and
// covered rows, the character collection and one character's portrait
// page. The player's progress is set on the records first, as a played
// game would leave it.
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/User.h"
#include "model/user/user_character.h"
#include "model/user/user_puzzle.h"
#include "tour.h"
#include "utils/velto_notificator.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/achievement_popup/entity/achievement_popup_entity.h"
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_cell.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_sub_cell.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_table.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_layer.h"
#include "views/popup/collection_popup/popup_collection_layer.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kHubPanel(239, 227, 200);
// These values are matched against what is drawn on screen, so a change of the art's colours has
// to be made here too.
const engine::Color3B kHubButton(79, 111, 150);
const engine::Color3B kRow(251, 246, 234);
const engine::Color3B kCover(156, 148, 137);
const engine::Color3B kFullStar(240, 180, 41);
const engine::Color3B kEmptyStar(207, 200, 187);
// The same value as kHubPanel, so a probe for this colour cannot tell a slot's frame from the
// hub's panel; only the probed point does.
const engine::Color3B kSlot(239, 227, 200);
const engine::Color3B kLock(107, 107, 107);
const engine::Color3B kSelectedSlot(240, 180, 41);

// Goes through the shared controller each time, which loads the game data on first use.
ModelManager* Model() {
    return DataController::SharedController()->model();
}

// Grades of several levels: some categories part way, some complete
// (their whole picture), some not begun.
void EarnAchievements() {
    // The numbers beside the calls read as the count reached against the goals. Three perfect
    // puzzles meet the goals 1 and 3 but not 10, which leaves that category part way, while two
    // hidden puzzles meet both 1 and 2 and complete theirs. The board step relies on at least one
    // complete category.
    User* user = Model()->user();
    for (const char* key : {"p_quiz_1", "p_shuffle_1", "p_maze_1"}) user->AddToPerfectPuzzle(key);  // 3 of 1, 3, 10
    for (const char* key : {"p_maze_1", "p_hanoi_2"}) user->AddToHiddenPuzzle(key);                // 2 of 1, 2
    user->set_played_episode(1, true);                                                             // 1 of 1, 2
    for (const char* key : {"sc_1_intro_3", "sc_2_clock_1", "sc_2_final_3"}) user->AddToHiddenScript(key);
    user->set_share_puzzle(3, true);  // 3 of 1, 3
    auto* quiz = engine::as<UserPuzzle>(Model()->FindUserDataByParentKeyBySystemKey("user_puzzles", "p_quiz_1"));
    if (quiz) quiz->set_is_buy_hint(true, true);
}

// Marks a puzzle as played by giving its record a clear time and a score. A key without a record
// changes nothing, so a mistyped key shows up only later, as a probe that finds the wrong row.
void Play(const char* key, long clear_time, unsigned int score) {
    auto* puzzle = engine::as<UserPuzzle>(Model()->FindUserDataByParentKeyBySystemKey("user_puzzles", key));
    if (!puzzle) return;
    puzzle->set_clear_time(clear_time, true);
    puzzle->set_score(score, true);
}

// Adds the portraits to the character's record one by one and syncs once after the last. A key
// that yields no character record is passed over silently.
void Meet(const char* key, std::initializer_list<int> portraits) {
    auto* character =
        engine::as<UserCharacter>(Model()->LoadUserDataByParentKeyBySystemKey("user_characters", key));
    if (!character) return;
    for (int n : portraits) character->AddImageNo(n);
    character->Sync();
}

// Opens the hub without a delegate. The release gives up the reference from new once the popup is
// open; before OpenPopup it would have destroyed the hub. The returned pointer is therefore good
// only while the popup stays open.
PopupCollectionLayer* OpenHub(Tour& tour) {
    auto* hub = new PopupCollectionLayer;
    hub->InitWithDelegate(nullptr);
    hub->OpenPopup(true, true);
    hub->release();
    tour.Frames(2);
    return hub;
}

// The hub's button with that z-order (tag): its centre on screen.
engine::Point HubButton(PopupCollectionLayer* hub, int tag) {
    // The tag finds a menu in the hub's container, and the menu's first child is the button
    // itself. Its centre is worked out in the button's own space, where (0, 0) is its lower-left
    // corner, and then converted, so the hub's position on screen does not matter. A missing menu
    // or an empty one gives (-1, -1), a point outside the window.
    engine::Node* menu = hub->container()->getChildByTag(tag);
    engine::Node* item = menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    if (!item) return engine::Point(-1, -1);
    const engine::Size size = item->getContentSize();
    return item->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

// A banner of an earlier step goes first: it would lie over the top bars.
void WaitForNoBanner(Tour& tour) {
    // The wait ends after 360 frames even if the banner is still there, so a banner that never
    // leaves cannot hang the tour.
    constexpr int kMostFrames = 6 * 60;
    for (int i = 0; i < kMostFrames && VeltoNotificator::SharedNotificator()->state() != VeltoNotificator::kStateIdle;
         ++i)
        tour.Frames(1);
}

// The last entry of the stack is the popup on top. The running scene must be a game scene with a
// popup controller, so the steps call this only after PlainScene.
BasePopup* TopPopup(Tour& tour) {
    engine::Array* popups = tour.scene()->popup_controller()->popups();
    return popups->count() ? engine::as<BasePopup>(popups->lastObject()) : nullptr;
}

}  // namespace

// Each step starts with its own PlainScene, and the steps that need progress write it themselves
// before they open the hub, so none counts on a popup left by the one before. Inside a step the
// order is fixed: scene, records, hub, tap, a few frames, then the expectations.
std::vector<TourStep> CollectionSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"collection-hub",
                     [](Tour& tour) {
                         tour.PlainScene("컬렉션");
                         WaitForNoBanner(tour);
                         PopupCollectionLayer* hub = OpenHub(tour);
                         // The offset counts from the button's centre, so the button has to reach
                         // more than 200 to the right of it. The achievement button below is
                         // probed 200 to the left and 40 down in the same way.
                         tour.Expect({HubButton(hub, PopupCollectionLayer::kPuzzleButtonZ) + engine::Point(200, 0),
                                      Probe::kColour, kHubButton, "the puzzle button"});
                         tour.Expect({HubButton(hub, PopupCollectionLayer::kAchievementButtonZ) +
                                          engine::Point(-200, -40),
                                      Probe::kColour, kHubButton, "the achievement button"});
                         const engine::Point panel = Tour::WorldCentre(hub->panel());
                         tour.Expect({panel + engine::Point(-260, -300), Probe::kColour, kHubPanel, "the panel"});
                         // A point near the window's lower-left corner, clear of the panel, where
                         // only the darkened scene shows. This kind of probe is given no colour.
                         tour.Expect({engine::Point(10, 10), Probe::kDimmed, {}, "the dimmed scene"});
                     },
                     {}});

    steps.push_back({"achievement-board",
                     [](Tour& tour) {
                         tour.PlainScene("업적");
                         EarnAchievements();
                         PopupCollectionLayer* hub = OpenHub(tour);
                         // The board is reached as a player would reach it, through the hub's
                         // button, so this step also covers the hub's own tap handling.
                         tour.Tap(HubButton(hub, PopupCollectionLayer::kAchievementButtonZ));
                         tour.Frames(2);
                         auto* board = engine::as<AchievementPopupLayer>(TopPopup(tour));
                         if (!board) {
                             // Without a board the step still leaves one expectation, at a point
                             // outside the window and with a label that says what was missing, and
                             // returns before the null pointer is used.
                             tour.Expect({engine::Point(-1, -1), Probe::kColour, {}, "the board (none opened)"});
                             return;
                         }
                         // The hidden-puzzle tile, complete: its whole picture.
                         AchievementEntity* complete = nullptr;
                         for (engine::Ref* element : *board->entities()) {
                             auto* tile = engine::as<AchievementEntity>(element);
                             // A tile is complete when its next grade equals its number of goals:
                             // with the goals 1 and 2 both met, the next grade is 2 and so is the
                             // count. By the counts in EarnAchievements the shares (3 of 1, 3) are
                             // complete as well, so the board's order decides which tile is taken,
                             // and the first one found is kept.
                             if (tile->next_grade() == tile->GoalCount() && !complete) complete = tile;
                         }
                         // Past the sparkle; one tile touched so the panel shows it.
                         tour.Seconds(1);
                         if (complete) {
                             tour.Tap(Tour::WorldCentre(complete));
                             tour.Frames(2);
                             tour.Expect({Tour::WorldCentre(complete->origin()) + engine::Point(0, -30), Probe::kLit, {},
                                          "the complete tile's whole picture"});
                         }
                         tour.Expect({Tour::WorldCentre(board->top_bar()) + engine::Point(0, -30), Probe::kColour,
                                      engine::Color3B(59, 42, 28), "the top bar"});
                     },
                     {}});

    steps.push_back({"puzzle-collection",
                     [](Tour& tour) {
                         tour.PlainScene("퍼즐");
                         // The maze has the latest clear time, 3000, and is expected in row 1,
                         // although it is neither the first nor the last record written here.
                         // Changing these times moves the rows that the probes below look at.
                         Play("p_quiz_1", 1000, 10);
                         Play("p_maze_1", 3000, 7);
                         Play("p_shuffle_1", 2000, 4);
                         PopupCollectionLayer* hub = OpenHub(tour);
                         tour.Tap(HubButton(hub, PopupCollectionLayer::kPuzzleButtonZ));
                         tour.Frames(2);
                         // The upper edge of row 1, measured down from the window's top: in a
                         // window 1280 high it is 1280 - 228 = 1052. Rows are 186 high, so row n
                         // begins at top - (n - 1) * 186.
                         const float top = tour.WinSize().height - 110 - 70 - 48;
                         // Row 1: the maze (7: three and a half stars); row 4 on: covered.
                         tour.Expect({engine::Point(24 + 140, top - 93 - 63 + 26), Probe::kColour, kFullStar,
                                      "row 1's first star"});
                         // The stars stand 50 apart, so the fifth is 4 * 50 = 200 to the right of
                         // the first. A score of 7 fills three stars and half of the fourth;
                         // probing the first and the fifth avoids the half one.
                         tour.Expect({engine::Point(24 + 140 + 4 * 50, top - 93 - 63 + 26), Probe::kColour,
                                      kEmptyStar, "row 1's last star"});
                         // Three rows of 186 lie above row 4, so this point is 558 + 120 = 678
                         // below top. With three puzzles played, row 4 is the first that is
                         // covered.
                         tour.Expect({engine::Point(24 + 300, top - 3 * 186 - 120), Probe::kColour, kCover,
                                      "row 4's cover"});
                         tour.Expect({engine::Point(24 + 560 - 20, top - 186 - 160), Probe::kColour, kRow,
                                      "row 2's picture"});
                     },
                     {}});

    steps.push_back({"character-collection",
                     [](Tour& tour) {
                         tour.PlainScene("인물");
                         // ch_min is left out on purpose of this list, because the lock probe
                         // below needs slot 1 to stay locked.
                         Meet("ch_hana", {1, 3});
                         Meet("ch_yun", {1});
                         Meet("ch_seo", {1});
                         PopupCollectionLayer* hub = OpenHub(tour);
                         tour.Tap(HubButton(hub, PopupCollectionLayer::kCharacterButtonZ));
                         tour.Frames(2);
                         auto* collection = engine::as<CollectionCharacterLayer>(TopPopup(tour));
                         // The first page of the table holds the slots probed below. The condition
                         // keeps table_view() from being called when the popup on top is not the
                         // character collection.
                         engine::TableViewCell* page =
                             collection ? collection->table_view()->cellAtIndex(0) : nullptr;
                         auto* cell = engine::as<CollectionCharacterCell>(page);
                         if (!cell) {
                             tour.Expect({engine::Point(-1, -1), Probe::kColour, {}, "the first page (none)"});
                             return;
                         }
                         // Slot 1 (ch_min) is locked; a slot's frame shows above its picture.
                         CollectionCharacterSubCell* locked = cell->SubCellAt(1);
                         // Slots count from 0, so SubCellAt(1) is the second one. The two probes
                         // on it hit different parts: 85 above the centre is the frame, and 40
                         // above and 30 to the left is the lock.
                         tour.Expect({Tour::WorldCentre(locked) + engine::Point(0, 85), Probe::kColour, kSlot, "a slot"});
                         tour.Expect({Tour::WorldCentre(locked) + engine::Point(-30, 40), Probe::kColour, kLock, "a lock"});
                         tour.Expect({Tour::WorldCentre(cell->SubCellAt(0)) + engine::Point(-40, -60), Probe::kLit, {},
                                      "a met character's card"});
                     },
                     {}});

    steps.push_back({"character-page",
                     [](Tour& tour) {
                         tour.PlainScene("인물 페이지");
                         // The character has to be met before the collection opens, since the tap
                         // below is meant to open a portrait page and not to land on a locked
                         // slot.
                         Meet("ch_seo", {1});
                         PopupCollectionLayer* hub = OpenHub(tour);
                         tour.Tap(HubButton(hub, PopupCollectionLayer::kCharacterButtonZ));
                         tour.Frames(2);
                         auto* collection = engine::as<CollectionCharacterLayer>(TopPopup(tour));
                         auto* cell = collection ? engine::as<CollectionCharacterCell>(
                                                       collection->table_view()->cellAtIndex(0))
                                                 : nullptr;
                         if (!cell) {
                             tour.Expect({engine::Point(-1, -1), Probe::kColour, {}, "the first page (none)"});
                             return;
                         }
                         // ch_seo is the fourth character.
                         tour.Tap(Tour::WorldCentre(cell->SubCellAt(3)));
                         // The arrows fade in after half a second.
                         tour.Seconds(1.6);
                         // The points are measured from the window's lower-left corner, so the
                         // arrow is found 30 above half the height and the title bar 20 below the
                         // upper edge, whatever the window's height.
                         const engine::Size win = tour.WinSize();
                         tour.Expect({engine::Point(win.width / 2, 300), Probe::kLit, {}, "the portrait"});
                         tour.Expect({engine::Point(96, win.height / 2 + 30), Probe::kColour,
                                      engine::Color3B(217, 160, 48), "the left arrow"});
                         tour.Expect({engine::Point(win.width / 2, win.height - 20), Probe::kColour,
                                      engine::Color3B(59, 42, 28), "the title bar"});
                     },
                     {}});

    return steps;
}

}  // namespace tour
