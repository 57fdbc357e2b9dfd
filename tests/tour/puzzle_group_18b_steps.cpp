// The maze, peg solitaire, punch cards and box pushing on the demo story's
// records, each at its start and solved.
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "puzzles/magic_square/manager/magic_square_manager.h"
#include "puzzles/magic_square/view/magic_square_view.h"
#include "puzzles/maze_puzzle/layer/maze_puzzle_layer.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/punch_card/layer/punch_card_layer.h"
#include "puzzles/punch_card/manager/punch_card_manager.h"
#include "puzzles/pushpush/entity/pushpush_game_entity.h"
#include "puzzles/pushpush/manager/pushpush_game_manager.h"
#include "tour.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json).
const engine::Color3B kTopBar(47, 59, 82);
const engine::Color3B kMazeBackground(42, 52, 64);
// kHole and kPeg tell an emptied hole from a filled one, so the two peg steps check the same holes
// against either colour.
const engine::Color3B kHole(62, 42, 26);
const engine::Color3B kPeg(232, 200, 120);
const engine::Color3B kThumbnail(216, 200, 160);
const engine::Color3B kCardCap(74, 106, 138);
const engine::Color3B kPlayer(58, 120, 200);
const engine::Color3B kBox(154, 106, 52);
const engine::Color3B kGoal(216, 88, 76);
// No art has it: a probe that fails, with its reason.
const engine::Color3B kNever(255, 0, 255);

// Looks up the running scene anew on each call, because EnterAndPlay replaces it. The result is
// null while a scene of another kind runs, such as the plain one, so callers test it before use.
PuzzleRootLayer* Frame() {
    auto* scene = engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
    return scene ? scene->RootLayer() : nullptr;
}

// Gives the running puzzle's manager as the asked type. It is null when there is no puzzle scene,
// no type view yet, or a manager of another kind. The steps share no variables, so a solved step
// finds the manager of the puzzle left open before it through this call.
template <typename Manager>
Manager* Kind() {
    PuzzleRootLayer* frame = Frame();
    return frame && frame->type_view() ? dynamic_cast<Manager*>(frame->type_view()->puzzle_manager())
                                       : nullptr;
}

// From a plain scene standing for the place screen into the puzzle, past
// its cover, the information panel closed.
void EnterAndPlay(Tour& tour, const char* key) {
    tour.PlainScene("장소");
    SceneController* switcher = SceneController::SharedController();
    // InitData hands over the destination and the record found by its system key. ChangeScene
    // takes no arguments, so it has to come second.
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr,
                       DataController::SharedController()->GetUserPuzzleBySystemKey(key), false);
    switcher->ChangeScene();
    tour.Frames(1);
    tour.Seconds(3.6);
    // Frame() is asked only after the change and the wait, when the puzzle scene is the running
    // one. The second wait lets the panel close before anything behind it is probed.
    if (PuzzleRootLayer* frame = Frame()) tour.TapNode(frame->info_item());
    tour.Seconds(0.8);
    // The height is counted down from the window's top edge: in a window 960 high the probe is at
    // y = 840. Every start step passes here, so an entry that did not reach the puzzle shows up
    // before the puzzle's own probes.
    tour.Expect({engine::Point(20, tour.WinSize().height - 120), Probe::kColour, kTopBar, "the top bar"});
}

// A point a quarter into the node from its lower-left corner: its colour,
// clear of its frame and its label.
engine::Point Inside(const engine::Node* node) {
    // A missing node yields a point outside the window, so the caller's expectation is still made
    // and not silently dropped.
    if (!node) return engine::Point(-1, -1);
    const engine::Size size = node->getContentSize();
    // The quarter is taken in the node's own units and then converted: a node of 80 by 60 is
    // probed at (20, 15) from its corner, wherever it stands on the screen.
    return Tour::WorldPoint(node, engine::Point(size.width / 4, size.height / 4));
}

// Used before and after the replay, since the background has to stay in view in both. A missing
// manager, layer or background turns into the point (-1, -1).
void ExpectMazeBackground(Tour& tour) {
    auto* maze = Kind<MazePuzzleManager>();
    const engine::Node* bg = maze && maze->layer() ? maze->layer()->bg_layer() : nullptr;
    tour.Expect({bg ? Tour::WorldPoint(bg, engine::Point(30, 25)) : engine::Point(-1, -1), Probe::kColour,
                 kMazeBackground, "the maze's background"});
}

engine::Point HoleCentre(int hole) {
    auto* pegs = Kind<MagicSquareManager>();
    if (!pegs || !pegs->view() || !pegs->view()->BG()) return engine::Point(-1, -1);
    // The probe is moved from the block position by a quarter of a block, right and up: with
    // blocks of 40 by 40 it gets (10, 10) added. The sum is in the background's coordinates, hence
    // the conversion through BG().
    const engine::Size block = pegs->GetBlockSize();
    return Tour::WorldPoint(pegs->view()->BG(),
                            pegs->GetBlockPosition(hole) + engine::Point(block.width / 4, block.height / 4));
}

// The sprite of the stage's first entity of that type.
const engine::Node* PushpushSprite(PushpushStage::EntityType type) {
    auto* push = Kind<PushpushGameManager>();
    if (!push) return nullptr;
    const auto& entities = push->stage().entities();
    // The index into the stage's entities is also the index of the sprite, so both must keep the
    // same order. With several boxes or goals the earliest wins; with none the result is null,
    // which Inside turns into (-1, -1).
    for (std::size_t i = 0; i < entities.size(); ++i)
        if (entities[i].type == type) return push->entity_sprite(static_cast<int>(i));
    return nullptr;
}

}  // namespace

// The steps go in pairs and their order matters: a start step enters the puzzle, and the solved
// step after it works on the scene left open, without entering again.
std::vector<TourStep> PuzzleGroup18bSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"maze-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_maze_3");
                         ExpectMazeBackground(tour);
                     },
                     {}});

    steps.push_back({"maze-solved",
                     [](Tour& tour) {
                         auto* maze = Kind<MazePuzzleManager>();
                         if (maze) maze->RunPuzzleComplete();
                         // Polls the replay in tenths of a second and stops as soon as it ends.
                         // The limit of 100 rounds, 10 seconds in all, keeps a replay that never
                         // finishes from hanging the tour.
                         for (int i = 0; i < 100 && maze && maze->is_replaying(); ++i) tour.Seconds(0.1);
                         tour.Seconds(0.3);
                         ExpectMazeBackground(tour);
                         // Where the agent stands is asked of the manager, not read from a colour.
                         // A wrong answer, or no manager, is reported as a probe that cannot
                         // match, carrying the reason as its text.
                         if (!maze || !maze->IsAgentOnGoal())
                             tour.Expect({engine::Point(-1, -1), Probe::kColour, kNever, "the agent on the exit"});
                     },
                     {}});

    steps.push_back({"pegs-start",
                     [](Tour& tour) {
                         // The solitaire record is played by MagicSquareManager, while the
                         // magic-square record of the 19b steps is played by SolitaireManager. Go
                         // by the manager type, not by the key.
                         EnterAndPlay(tour, "p_solitaire_1");
                         tour.Expect({HoleCentre(0), Probe::kColour, kPeg, "a peg"});
                         tour.Expect({HoleCentre(1), Probe::kColour, kHole, "the empty hole"});
                     },
                     {}});

    steps.push_back({"pegs-solved",
                     [](Tour& tour) {
                         if (auto* pegs = Kind<MagicSquareManager>()) pegs->RunPuzzleComplete();
                         tour.Seconds(0.5);
                         // The holes swap roles against the start: hole 0 held a peg and must now
                         // be empty, and hole 8 keeps the only one left.
                         tour.Expect({HoleCentre(8), Probe::kColour, kPeg, "the last peg"});
                         tour.Expect({HoleCentre(0), Probe::kColour, kHole, "an emptied hole"});
                     },
                     {}});

    steps.push_back({"punch-cards-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_punch_card_1");
                         auto* cards = Kind<PunchCardManager>();
                         const engine::Node* thumb = cards && cards->layer() ? cards->layer()->thumbnail(0) : nullptr;
                         // The point lies half a unit past 4 both ways, off the whole-number edge.
                         // A kLit probe names no colour, so that field stays empty.
                         tour.Expect({thumb ? Tour::WorldPoint(thumb, engine::Point(4 + 0.5f, 4 + 0.5f))
                                            : engine::Point(-1, -1),
                                      Probe::kLit, {}, "the first card's thumbnail"});
                     },
                     {}});

    steps.push_back({"punch-cards-solved",
                     [](Tour& tour) {
                         auto* cards = Kind<PunchCardManager>();
                         if (cards && cards->layer()) {
                             // The player's way: lay card 1, turn it, lay card
                             // 2, turn it twice.
                             PunchCardLayer* board = cards->layer();
                             tour.TapNode(board->thumbnail(0));
                             // top_card() is asked again for each tap, because laying the second
                             // card changes which one is on top.
                             tour.TapNode(board->top_card());
                             tour.TapNode(board->thumbnail(1));
                             tour.TapNode(board->top_card());
                             tour.TapNode(board->top_card());
                         }
                         tour.Seconds(0.5);
                         // Index 1 is the card laid last, the one not covered by another.
                         const engine::Node* card = cards && cards->layer() ? cards->layer()->card(1) : nullptr;
                         // The cap is taken to be the card's first child. The list is tested for
                         // being empty first, since front() on an empty one is undefined.
                         const engine::Node* cap = card && !card->getChildren().empty() ? card->getChildren().front()
                                                                                        : nullptr;
                         tour.Expect({Inside(cap), Probe::kColour, kCardCap, "a cap of the top card"});
                         // The colour shows only that the card lies there; whether each card has
                         // its right turn is asked of the manager.
                         if (!cards || !cards->IsPuzzleCompleted())
                             tour.Expect({engine::Point(-1, -1), Probe::kColour, kNever, "the cards at their turns"});
                     },
                     {}});

    steps.push_back({"pushpush-start",
                     [](Tour& tour) {
                         EnterAndPlay(tour, "p_pushpush_1");
                         tour.Expect({Inside(PushpushSprite(PushpushStage::kPlayer)), Probe::kColour, kPlayer,
                                      "the player"});
                         tour.Expect({Inside(PushpushSprite(PushpushStage::kGoal)), Probe::kColour, kGoal,
                                      "a goal"});
                     },
                     {}});

    steps.push_back({"pushpush-solved",
                     [](Tour& tour) {
                         if (auto* push = Kind<PushpushGameManager>()) push->RunPuzzleComplete();
                         tour.Seconds(0.5);
                         // The sprite is looked up after the run, so the probe follows the box to
                         // where it now stands.
                         tour.Expect({Inside(PushpushSprite(PushpushStage::kBox)), Probe::kColour, kBox,
                                      "a box on its goal"});
                     },
                     {}});

    return steps;
}

}  // namespace tour
