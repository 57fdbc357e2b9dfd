/*
 * Builds the matchstick board and turns touches into moves on the shared model. Init loads the
 * puzzle's arguments into this layer and the model, then lays out two copies of the background,
 * the plates and the first drawing of the sticks. A touch is mapped from the world to an edge of a
 * box, the model accepts or refuses the action, and on success the hand, the count and the sticks
 * are refreshed and the verdict goes to the root layer. Undo, retry and show answer follow the
 * same path: change the model first, then redraw the sticks from its set.
 */
#include "puzzles/stick/layer/stick_game_layer.h"

#include "config/template/singleton_template.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_args.h"
#include "puzzles/stick/layer/catch_stick_location.h"
#include "puzzles/stick/layer/drawing_sprite.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/stick/layer/stick_game_layer";

// The coarse test's and the box space's offsets from the centred
// background's corner.
const engine::Point kCoarseOffset(100, 240);
const engine::Point kBoxOffset(65, 91);
const engine::Point kMovesPlatePos(550, 48);
const engine::Point kHandPlatePos(340, 48);
constexpr float kLabelSize = 28;
const engine::Color3B kLabelColor(166, 166, 166);

}  // namespace

StickGameLayer::StickGameLayer() = default;

// The model can outlive this board, since the singleton holds it too. Its back pointer is cleared
// only if it still names this layer, so a board registered later keeps its place.
StickGameLayer::~StickGameLayer() {
    if (model_) model_->ForgetStickGameLayer(this);
}

bool StickGameLayer::Init(PuzzleRootLayer* root, UserPuzzle* puzzle) {
    root_ = root;
    puzzle_ = puzzle;
    // The model is made by its first use and kept while this board lives,
    // so a purge elsewhere leaves no dangling pointer here.
    model_ = Singleton<SticksManager>::Instance();
    // The order matters: MakeInitDatas writes answers and budget into model_, so the model must be
    // there already, and it reads asset_name_, from which MakeImgNames builds the picture names
    // used below.
    MakeInitDatas();
    MakeImgNames();
    sticks_sprite_ = puzzle_ui::MakeSprite(bg_image_.c_str());
    sticks_sprite_->setAnchorPoint(engine::Point(0, 0));
    sticks_sprite_->setPosition(engine::Point(0, 0));
    // An opacity of 50 out of 255 lets the base copy, one z step lower, show through this one.
    sticks_sprite_->setOpacity(kSticksOpacity);
    addChild(sticks_sprite_.get(), kSticksZ);
    // This copy is also the reference for touches: the conversions between world and box space go
    // through its node space, so moving it moves the touch areas along with the boxes.
    base_sprite_ = puzzle_ui::MakeSprite(bg_image_.c_str());
    base_sprite_->setAnchorPoint(engine::Point(0, 0));
    base_sprite_->setPosition(engine::Point(0, 0));
    addChild(base_sprite_.get(), kBaseZ);
    catch_location_ = engine::RefPtr<CatchStickLocation>::adopt(new CatchStickLocation);
    catch_location_->init();
    catch_location_->Init(this, engine::Size(CatchStickLocation::kAreaWidth, CatchStickLocation::kAreaHeight));
    drawBoxes(SticksManager::kSide, SticksManager::kSide);
    // The model must take the starting layout before drawDefaultStics below, which draws from the
    // model's set and not from init_set_.
    model_->addMatrixValues(init_set_);
    model_->setStickGameLayer(this);
    drawBackSticks();
    drawDefaultStics(model_->getMatrixValues());

    engine::Sprite* moves_plate = puzzle_ui::MakeSprite(button_image_.c_str());
    moves_plate->setAnchorPoint(engine::Point(1, 0.5f));
    moves_plate->setPosition(kMovesPlatePos);
    addChild(moves_plate, kPlateZ);
    // Made just to be measured: its size becomes the label's text box, and the sprite is not added
    // to the scene.
    const engine::Size label_box = puzzle_ui::MakeSprite("common_button_05.png")->getContentSize();
    moves_label_ = engine::LabelTTF::create("", "Helvetica-Bold", kLabelSize, label_box,
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    moves_label_->setColor(kLabelColor);
    moves_label_->setPosition(
        engine::Point(moves_plate->getContentSize().width / 2, moves_plate->getContentSize().height / 2));
    moves_plate->addChild(moves_label_);
    hand_plate_ = puzzle_ui::MakeSprite(button_image_.c_str());
    hand_plate_->setPosition(kHandPlatePos);
    addChild(hand_plate_.get(), kPlateZ);
    updateRemainNumLabel();
    return true;
}

// Runs at the start and again on each retry. Bad arguments are reported but do not stop it: the
// board falls back to an empty layout and a budget of 0.
void StickGameLayer::MakeInitDatas() {
    const engine::Dictionary* args = puzzle_ ? puzzle_->GetArgs() : nullptr;
    if (!args) PM_FAILED_CHECK(kSourcePath);
    init_set_.clear();
    // A layout of anything but 25 boxes is refused by the model: the board
    // starts empty.
    // A braced list or an array; an item that is no number is -1, which the
    // model refuses.
    if (!puzzle_args::IntList(puzzle_args::Value(args, "init_set"), init_set_,
                              puzzle_args::NumberOrMinusOneItem) ||
        !SticksManager::IsStickSet(init_set_)) {
        // Missing arguments were already reported above, so this check fires only when they exist
        // but hold a bad layout.
        if (args) PM_FAILED_CHECK(kSourcePath);
        // drawBackSticks indexes this set without a bounds check, so it must have 25 entries even
        // after a failure.
        init_set_.assign(SticksManager::kBoxes, 0);
    }
    auto* asset = engine::as<engine::String>(args ? args->objectForKey("asset_name") : nullptr);
    asset_name_ = asset ? asset->str() : "";
    // Up to three answers, and matching one of them is enough. A key that yields no list is
    // skipped; a list that is no valid stick set is refused by putCorrectArr.
    for (const char* key : {"res1", "res2", "res3"}) {
        SticksManager::StickSet answer;
        if (puzzle_args::IntList(puzzle_args::Value(args, key), answer, puzzle_args::NumberOrMinusOneItem))
            model_->putCorrectArr(answer);
    }
    int budget = 0;
    puzzle_args::Number(args, "move_num", budget);
    // Cast directly, a negative number would become a huge budget (-1 would give 4294967295 with
    // 32 bits). Anything not above 0 becomes 0, at which the model refuses each pick-up.
    move_num_ = budget > 0 ? static_cast<unsigned int>(budget) : 0;
    model_->putActionChanceNum(move_num_);
}

// For an asset name of "demo" the background is "demo_bg.png" and the stick "demo_stick.png". Must
// run after asset_name_ is set.
void StickGameLayer::MakeImgNames() {
    bg_image_ = asset_name_ + "_bg.png";
    box_image_ = asset_name_ + "_box.png";
    button_image_ = asset_name_ + "_btn.png";
    stick_back_image_ = asset_name_ + "_stick_back.png";
    stick_image_ = asset_name_ + "_stick.png";
}

void StickGameLayer::drawBoxes(int columns, int rows) {
    DrawingSprite* boxes = DrawingSprite::create();
    boxes->Init(box_image_, engine::Size(CatchStickLocation::kAreaWidth, CatchStickLocation::kAreaHeight),
                model_.get());
    // Mind the argument order: drawBox takes the column first, while drawStick and drawBackStick
    // take the row first.
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) boxes->drawBox(column, row);
    base_sprite_->addChild(boxes);
}

// Draws from init_set_, not the model, so the outlines keep showing the starting layout while the
// sticks move. Row 2, column 3 reads entry 2 * 5 + 3 = 13.
void StickGameLayer::drawBackSticks() {
    DrawingSprite* outlines = DrawingSprite::create();
    outlines->Init(stick_back_image_, engine::Size(CatchStickLocation::kAreaWidth, CatchStickLocation::kAreaHeight),
                   model_.get());
    for (int i = 0; i < SticksManager::kSide; ++i)
        for (int j = 0; j < SticksManager::kSide; ++j)
            outlines->drawBackStick(i, j, init_set_[static_cast<std::size_t>(i * SticksManager::kSide + j)]);
    base_sprite_->addChild(outlines);
}

// Overwrites sticks_ without removing an earlier drawing, so removeDefaultStics must come first
// when one is on the board, as in RedrawSticks.
void StickGameLayer::drawDefaultStics(const SticksManager::StickSet& set) {
    sticks_ = DrawingSprite::create();
    sticks_->Init(stick_image_, engine::Size(CatchStickLocation::kAreaWidth, CatchStickLocation::kAreaHeight),
                  model_.get());
    for (int i = 0; i < SticksManager::kSide; ++i)
        for (int j = 0; j < SticksManager::kSide; ++j) {
            const std::size_t index = static_cast<std::size_t>(i * SticksManager::kSide + j);
            if (index < set.size()) sticks_->drawStick(i, j, set[index]);
        }
    sticks_sprite_->addChild(sticks_);
}

// sticks_ is a plain pointer to a child of sticks_sprite_. It is cleared because the sprite may be
// destroyed once it leaves its parent.
void StickGameLayer::removeDefaultStics() {
    if (sticks_) sticks_->removeFromParentAndCleanup(true);
    sticks_ = nullptr;
}

// The whole drawing is thrown away and rebuilt from the model, so no sprite has to be matched to
// the stick that moved.
void StickGameLayer::RedrawSticks() {
    removeDefaultStics();
    drawDefaultStics(model_->getMatrixValues());
}

// Shows the moves used, not those left: 3 pick-ups on a budget of 10 read "3 / 10".
void StickGameLayer::updateRemainNumLabel() {
    if (!moves_label_) return;
    moves_label_->setString(engine::formatString("%u / %u", model_->enalbe_action_num(), move_num_));
}

// True adds one stick to the hand plate and false empties it. True is passed only after a
// successful pick-up, when the hand was empty, so sticks do not pile up.
void StickGameLayer::UpdateBufferFrame(bool holding) {
    if (!hand_plate_) return;
    if (holding) {
        engine::Sprite* stick = puzzle_ui::MakeSprite(stick_image_.c_str());
        stick->setAnchorPoint(engine::Point(0.5f, 0.5f));
        const engine::Size& plate = hand_plate_->getContentSize();
        stick->setPosition(engine::Point(plate.width / 2, plate.height / 2));
        hand_plate_->addChild(stick);
    } else {
        hand_plate_->removeAllChildrenWithCleanup(true);
    }
}

void StickGameLayer::checkIsCorrect() {
    if (root_) root_->UpdateUserSolution(model_->isCorrectAnswer(), true);
}

// A 600 x 600 background on a 640 x 960 screen gives (20, 180). The background's real position
// plays no part.
engine::Point StickGameLayer::CentredOrigin() const {
    const engine::Size screen = engine::Director::shared().getWinSize();
    const engine::Rect box = base_sprite_->boundingBox();
    return engine::Point((screen.width - box.size.width) / 2, (screen.height - box.size.height) / 2);
}

// Measured in the background's own space: the touch offsets were laid out
// for a background centred on screen, and where the board really stands
// the drawn sticks must still be the ones touched.
engine::Point StickGameLayer::WorldToBoxSpace(const engine::Point& world) const {
    // A touch at (165, 191) on the background becomes (100, 100) in box space. BoxSpaceToWorld
    // must stay the exact inverse, so both use kBoxOffset.
    return base_sprite_->convertToNodeSpace(world) - kBoxOffset;
}

engine::Point StickGameLayer::BoxSpaceToWorld(const engine::Point& box) const {
    return base_sprite_->convertToWorldSpace(box + kBoxOffset);
}

// Touches are taken only between onEnter and onExit. The two must stay paired, or the dispatcher
// would keep calling a board that has left the scene.
void StickGameLayer::onEnter() {
    engine::Layer::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void StickGameLayer::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Layer::onExit();
}

// Returns false only when the touch misses the stick area or the board is not built. Past the
// coarse test the touch is claimed even if it hits no edge or the model refuses the move.
bool StickGameLayer::onTouchBegan(engine::Touch* touch) {
    if (!catch_location_ || !base_sprite_) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    catch_location_->Init(this, engine::Size(CatchStickLocation::kAreaWidth, CatchStickLocation::kAreaHeight));
    const engine::Point local = base_sprite_->convertToNodeSpace(touch->getLocation());
    // With a centred origin of (20, 180), a touch at (200, 300) on the background is tested at
    // (200 + 20 - 100, 300 + 180 - 240) = (120, 240).
    if (!catch_location_->isStickObject(local + CentredOrigin() - kCoarseOffset)) return false;
    CatchStickLocation::Edge edge;
    if (!catch_location_->actionInBox(WorldToBoxSpace(touch->getLocation()), edge)) return true;
    // Read before ActOnEdge, because a successful action flips the mode. True here means the stick
    // is about to enter the hand, which is what UpdateBufferFrame needs to know.
    const bool picking = model_->pick_mode();
    if (!model_->ActOnEdge(edge.index, edge.kind)) return true;
    UpdateBufferFrame(picking);
    updateRemainNumLabel();
    RedrawSticks();
    checkIsCorrect();
    return true;
}

// Without an answer layout the model refuses, and nothing is redrawn or reported.
void StickGameLayer::RunPuzzleComplete() {
    if (!model_->makeCorrectAnswer()) return;
    RedrawSticks();
    checkIsCorrect();
}

void StickGameLayer::RunUndo() {
    if (!model_->undoSticks()) return;
    // Both kinds of undo end with an empty hand: a held stick returns to its edge, or a finished
    // move is reversed from its pick-up on.
    UpdateBufferFrame(false);
    RedrawSticks();
    updateRemainNumLabel();
    model_->set_pick_mode(true);
    checkIsCorrect();
}

// Reloads the arguments, then resets the model before the views that read it: the set before
// RedrawSticks, the move count before the label.
void StickGameLayer::StickRefreshCallback() {
    MakeInitDatas();
    MakeImgNames();
    model_->addMatrixValues(init_set_);
    RedrawSticks();
    model_->refreshActionNum();
    model_->set_pick_mode(true);
    model_->setStickGameLayer(this);
    // Undo must not reach back past a retry. An empty history also fits the empty hand, since undo
    // reads an odd number of snapshots as a held stick.
    model_->RemoveAllHistory();
    UpdateBufferFrame(false);
    updateRemainNumLabel();
    if (root_) root_->DownScoreAndUpdateStars();
}
