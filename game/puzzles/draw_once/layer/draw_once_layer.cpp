/*
 * Shows the one-stroke figure and the player's stroke, and queues touches for the manager. Touch
 * handlers turn a finger's place into grid and container coordinates and push it on the queue; the
 * scheduled Tick calls the manager's main loop, which empties the queue through GetUserInput and
 * hands the updated model back to ShowStroke. The control type follows the touches as they arrive,
 * so it can be ahead of what the manager has taken. InitWithGameManager must succeed before the
 * loop is started, since the handlers use the nodes it makes.
 */
#include "puzzles/draw_once/layer/draw_once_layer.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "puzzles/draw_once/manager/draw_once_manager.h"
#include "puzzles/draw_once/model/draw_once_model.h"
#include "puzzles/draw_once/node/draw_once_line_sprite.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/draw_once/layer/draw_once_layer";

const char* const kBgImage = "draw_once_bg.png";
const char* const kBgDotImage = "draw_once_bg_dot.png";
const char* const kBgLineImage = "draw_once_bg_line.png";
const char* const kSelectedDotImage = "draw_once_selected_dot.png";
const char* const kSelectedLineImage = "draw_once_selected_line.png";

using namespace puzzle_draw_once;

}  // namespace

DrawOnceLayer::DrawOnceLayer() = default;

DrawOnceLayer::~DrawOnceLayer() {
    manager_ = nullptr;
}

// The steps build on each other: the containers are centred by the board node's size, and the
// background fills the dot container. The rubber band is only created here; it gets a parent at
// the first touch or when it is first shown.
bool DrawOnceLayer::InitWithGameManager(DrawOnceManager* manager) {
    if (!init()) return false;
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    manager_ = manager;
    MakeGameBoard();
    MakeContainers();
    PutBackground();
    drawing_line_ = DrawOnceLineSprite::create(engine::Point(), engine::Point(), kSelectedLineImage);
    return true;
}

void DrawOnceLayer::MakeGameBoard() {
    board_node_ = engine::RefPtr<engine::Node>::adopt(new engine::Node);
    board_node_->init();
    board_node_->setAnchorPoint(engine::Point(0, 0));
    board_node_->setPosition(engine::Point(0, 0));
    engine::Node* game_board = manager_->root_layer() ? manager_->root_layer()->game_board() : nullptr;
    // Without a game board the size is zero, so IsInGameBoard is false for every point and the
    // first move ends the stroke.
    board_node_->setContentSize(game_board ? game_board->getContentSize() : engine::Size());
    addChild(board_node_.get());
    engine::Sprite* bg = puzzle_ui::MakeSprite(kBgImage);
    bg->setAnchorPoint(engine::Point(0, 0));
    bg->setPosition(engine::Point(0, 0));
    board_node_->addChild(bg, kBgZOrder);
}

void DrawOnceLayer::MakeContainers() {
    const DrawOnceModel& model = manager_->model();
    const engine::Size board = board_node_->getContentSize();
    const engine::Size size(model.cell_width() * static_cast<float>(model.stage_width()),
                            model.cell_height() * static_cast<float>(model.stage_height()));
    // Both containers get the same size, anchor and place, so a position worked out in one is
    // right in the other. With 5 columns of 120 the size is 600 wide, and on a board of 640 the
    // left edge lies at 20.
    for (engine::RefPtr<engine::Node>* container : {&dot_container_, &draw_container_}) {
        *container = engine::RefPtr<engine::Node>::adopt(new engine::Node);
        (*container)->init();
        (*container)->setAnchorPoint(engine::Point(0.5f, 0.5f));
        (*container)->setPosition(engine::Point(board.width / 2, board.height / 2));
        (*container)->setContentSize(size);
    }
    board_node_->addChild(dot_container_.get(), kDotContainerZOrder);
    board_node_->addChild(draw_container_.get(), kDrawContainerZOrder);
}

void DrawOnceLayer::PutBackground() {
    const DrawOnceModel& model = manager_->model();
    for (const auto& [alias, dot] : model.dot_map()) {
        engine::Sprite* sprite = puzzle_ui::MakeSprite(kBgDotImage);
        sprite->setPosition(model.GeneratePositionFromCoord(dot.coordinate));
        dot_container_->addChild(sprite, kFigureDotZOrder);
    }
    for (const auto& [name, line] : model.line_map()) {
        DrawOnceLineSprite* sprite =
            DrawOnceLineSprite::create(model.GeneratePositionFromCoord(line.first().coordinate),
                                       model.GeneratePositionFromCoord(line.second().coordinate), kBgLineImage);
        if (sprite) dot_container_->addChild(sprite, kFigureLineZOrder);
    }
}

bool DrawOnceLayer::IsInGameBoard(const engine::Point& point) const {
    const engine::Size size = board_node_->getContentSize();
    // The left and bottom edges count as inside, the right and top ones as outside, so a width of
    // 640 takes x from 0 up to but not including 640.
    return point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height;
}

// The limit applies to moves only. With 64 inputs waiting and a move last, another move replaces
// that one, while an end is still added as the 65th; dropping it would leave the model's stroke
// open.
void DrawOnceLayer::Push(const Input& input) {
    if (inputs_.size() >= kMaxPendingInputs && input.control == kControlMoving &&
        inputs_.back().control == kControlMoving) {
        // The loop has fallen behind: only the latest place of the finger
        // counts, the stroke's start and end are kept.
        inputs_.back() = input;
        return;
    }
    inputs_.push_back(input);
}

// A touch outside the stage is refused and leaves the control type at none, so nothing is queued
// for it.
bool DrawOnceLayer::onTouchBegan(engine::Touch* touch) {
    control_type_ = kControlNone;
    if (!manager_) return false;
    const DrawOnceModel& model = manager_->model();
    const engine::Point position = dot_container_->convertTouchToNodeSpace(touch);
    const engine::Point grid = model.GenerateCoordFromPosition(position);
    if (!model.IsInStage(grid)) return false;
    HideDrawingLine();
    // ClearDrawStuff takes the rubber band out of the container along with the rest, so it may
    // need adding again; the layer's own reference keeps it alive meanwhile.
    if (!drawing_line_->getParent()) draw_container_->addChild(drawing_line_.get(), kDrawingLineZOrder);
    control_type_ = kControlBegan;
    Push({kControlBegan, grid, position});
    return true;
}

void DrawOnceLayer::onTouchMoved(engine::Touch* touch) {
    // Once the stroke has ended by leaving the board, a finger that comes back is ignored until a
    // new touch begins.
    if (!manager_ || (control_type_ != kControlBegan && control_type_ != kControlMoving)) return;
    if (!IsInGameBoard(board_node_->convertTouchToNodeSpace(touch))) {
        // Off the board the stroke ends as if lifted.
        control_type_ = kControlEnded;
        Push({kControlEnded, engine::Point(), engine::Point()});
        return;
    }
    // Only the board's bounds were checked, not the stage's, so a move in the margin around the
    // stage is still queued with whatever coordinate the model works out for it.
    const engine::Point position = dot_container_->convertTouchToNodeSpace(touch);
    control_type_ = kControlMoving;
    Push({kControlMoving, manager_->model().GenerateCoordFromPosition(position), position});
}

// Queues at most one end for each stroke, whether it left the board first or was lifted on it.
void DrawOnceLayer::onTouchEnded(engine::Touch*) {
    if (control_type_ == kControlEnded || control_type_ == kControlNone) {
        // Already ended by leaving the board.
        control_type_ = kControlEnded;
        return;
    }
    control_type_ = kControlEnded;
    Push({kControlEnded, engine::Point(), engine::Point()});
}

// A touch the system takes away ends the stroke just as lifting the finger does.
void DrawOnceLayer::onTouchCancelled(engine::Touch* touch) {
    onTouchEnded(touch);
}

// Leaving the scene stops the frame callback and the touches before the base class does its own
// part.
void DrawOnceLayer::onExit() {
    StopLoop();
    engine::Layer::onExit();
}

bool DrawOnceLayer::GetUserInput(typeDrawOnceControl* control, engine::Point* grid, engine::Point* position) {
    if (inputs_.empty()) return false;
    // Copied because pop_front destroys the element. When the queue is empty the caller's
    // variables are left as they were.
    const Input input = inputs_.front();
    inputs_.pop_front();
    *control = input.control;
    *grid = input.grid;
    *position = input.position;
    return true;
}

// Draws only what was added since the last call: with 3 dots shown and 5 in the model, dots 3 and
// 4 are added. If the model has fewer dots or lines than are shown, everything is cleared and
// drawn again from the start. Only counts are compared, so entries already shown are taken to be
// unchanged.
void DrawOnceLayer::ShowStroke(const DrawOnceModel& model) {
    const std::vector<char>& dots = model.selected_dots();
    const std::vector<std::string>& lines = model.selected_lines();
    if (dots.size() < shown_dots_ || lines.size() < shown_lines_) ClearDrawStuff();
    // A name the figure doesn't have draws nothing but still counts as shown, which keeps the
    // count in step with the model's list.
    for (; shown_lines_ < lines.size(); ++shown_lines_) {
        auto line = model.line_map().find(lines[shown_lines_]);
        if (line != model.line_map().end())
            AddSelectedLine(line->second.first().coordinate, line->second.second().coordinate);
    }
    for (; shown_dots_ < dots.size(); ++shown_dots_) {
        auto dot = model.dot_map().find(dots[shown_dots_]);
        if (dot != model.dot_map().end()) AddSelectedDot(dot->second.coordinate);
    }
    // Handled after any clearing, so that ShowDrawingLine can put the band back in the container.
    const DrawOnceModel::DrawingLine& band = model.drawing_line();
    if (band.visible)
        ShowDrawingLine(band.from, band.to);
    else
        HideDrawingLine();
}

// The counts must go to zero together with the sprites, or ShowStroke would skip the start of the
// stroke.
void DrawOnceLayer::ClearDrawStuff() {
    draw_container_->removeAllChildrenWithCleanup(true);
    shown_dots_ = shown_lines_ = 0;
}

void DrawOnceLayer::AddSelectedDot(const engine::Point& grid) {
    engine::Sprite* sprite = puzzle_ui::MakeSprite(kSelectedDotImage);
    sprite->setPosition(manager_->model().GeneratePositionFromCoord(grid));
    draw_container_->addChild(sprite, kSelectedDotZOrder);
}

void DrawOnceLayer::AddSelectedLine(const engine::Point& from_grid, const engine::Point& to_grid) {
    const DrawOnceModel& model = manager_->model();
    DrawOnceLineSprite* line = DrawOnceLineSprite::create(model.GeneratePositionFromCoord(from_grid),
                                                          model.GeneratePositionFromCoord(to_grid), kSelectedLineImage);
    if (line) draw_container_->addChild(line, kSelectedLineZOrder);
}

void DrawOnceLayer::ShowDrawingLine(const engine::Point& from, const engine::Point& to) {
    if (!drawing_line_->getParent()) draw_container_->addChild(drawing_line_.get(), kDrawingLineZOrder);
    drawing_line_->SetLine(from, to);
    drawing_line_->setVisible(true);
}

void DrawOnceLayer::HideDrawingLine() {
    drawing_line_->setVisible(false);
}

// An interval of 0 runs Tick on every frame. Touches are taken only while the loop runs.
void DrawOnceLayer::StartLoop() {
    schedule(engine::floatHandler(&DrawOnceLayer::Tick), 0);
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// The manager also calls this on a layer whose loop may not have been started. Inputs not yet
// taken are dropped, so they can't leak into a later run.
void DrawOnceLayer::StopLoop() {
    unschedule(engine::floatHandler(&DrawOnceLayer::Tick));
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    inputs_.clear();
}

// The manager asks for this from inside Tick, so the loop is stopped by a separate callback and
// not in the middle of its own.
void DrawOnceLayer::ScheduleDelayedStop() {
    schedule(engine::floatHandler(&DrawOnceLayer::DelayedStop), 0);
}

void DrawOnceLayer::Tick(float dt) {
    if (manager_) manager_->Mainloop(dt);
}

void DrawOnceLayer::DelayedStop(float dt) {
    // Unscheduling itself first makes this run once for each request; StopLoop doesn't remove it.
    unschedule(engine::floatHandler(&DrawOnceLayer::DelayedStop));
    if (manager_) manager_->DelayedStopPuzzle(dt);
}
