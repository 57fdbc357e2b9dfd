/*
 * Builds the circuit board's node tree and keeps its wire sprites in step with the model. Reset
 * builds the tree from the outside in, and the later steps rely on nodes and sizes made by the
 * earlier ones. A stroke comes in from the touch node, changes the model first, and then
 * UpdateLines compares the model's wires with the sprites in lines_. No wire state is decided
 * here: points are found by coord key and wires by model id.
 */
#include "puzzles/circuit_puzzle/node/circuit_puzzle_node.h"

#include <set>

#include "engine/scene/Sprite.h"
#include "puzzles/circuit_puzzle/entity/circuit_puzzle_line.h"
#include "puzzles/circuit_puzzle/entity/circuit_puzzle_touch_point.h"
#include "puzzles/circuit_puzzle/manager/circuit_puzzle_manager.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_model.h"
#include "puzzles/circuit_puzzle/node/circuit_puzzle_touch_node.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/circuit_puzzle/node/circuit_puzzle_node";

}  // namespace

CircuitPuzzleNode::CircuitPuzzleNode() = default;

// The touch node is reference counted and may outlive this node, so its plain back pointer is
// cleared here. Its touch handlers test that pointer before using it.
CircuitPuzzleNode::~CircuitPuzzleNode() {
    if (touch_node_) touch_node_->set_parent(nullptr);
    manager_ = nullptr;
}

bool CircuitPuzzleNode::init(CircuitPuzzleManager* manager) {
    if (!engine::Node::init()) return false;
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    set_manager(manager);
    touch_point_dic_ = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    return true;
}

// Null without a manager. The Load and Reload steps use the result unchecked and rely on the test
// at the top of Reset.
CircuitPuzzleModel* CircuitPuzzleNode::model() const {
    return manager_ ? manager_->model() : nullptr;
}

void CircuitPuzzleNode::set_bg(engine::Sprite* bg) {
    bg_ = bg;
}

void CircuitPuzzleNode::set_touch_node(CircuitPuzzleTouchNode* node) {
    touch_node_ = node;
}

void CircuitPuzzleNode::Reset() {
    if (!model()) return;
    // Stored before the steps below because UpdateLines passes it to each new line sprite.
    key_ = manager_->system_key();
    ReloadBg(key_);
    // Needs the new background, which gives it its size and becomes its parent. It also tells the
    // model the area size before ReloadPoints asks for positions.
    LoadTouchNode();
    ReloadPoints(key_);
    // Comes after the points, since the wires look up their end points in the dictionary.
    ReloadFixedLines();
}

void CircuitPuzzleNode::ReloadBg(const std::string& key) {
    // The old touch node hangs under the old background and leaves the scene with it, so
    // LoadTouchNode has to follow before the board can be used again.
    if (bg_) bg_->removeFromParent();
    set_bg(puzzle_ui::MakeFrameSprite((key + "_bg.png").c_str()));
    const engine::Size size = getContentSize();
    bg_->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(bg_.get(), kBgZOrder);
}

void CircuitPuzzleNode::LoadTouchNode() {
    if (touch_node_) {
        // Cut off first, so a touch still delivered to the old node no longer reaches this board.
        touch_node_->set_parent(nullptr);
        touch_node_->removeFromParent();
    }
    // These sprites are children of the old touch node. With the map empty, UpdateLines makes new
    // ones under the new node.
    lines_.clear();
    auto node = engine::RefPtr<CircuitPuzzleTouchNode>::adopt(new CircuitPuzzleTouchNode);
    if (!node->init(this, CircuitPuzzleTouchNode::kCapacity)) PM_FAILED_CHECK(kSourcePath);
    const engine::Size bg_size = bg_->getContentSize();
    // A background of 600 by 700 gives an area of 520 by 572: 40 off each side, 64 off the bottom
    // and the top.
    node->setContentSize(engine::Size(bg_size.width - 2 * kAreaInsetX, bg_size.height - kAreaInsetBottom - kAreaInsetTop));
    node->setPosition(engine::Point(kAreaInsetX, kAreaInsetBottom));
    set_touch_node(node.get());
    bg_->addChild(touch_node_.get(), kTouchNodeZOrder);
    model()->set_area_size(touch_node_->getContentSize());
}

void CircuitPuzzleNode::ReloadPoints(const std::string& key) {
    CircuitPuzzleModel* circuit = model();
    // The points are taken from their parent while the dictionary can still list them; emptying it
    // first would leave them on screen with no way to find them here.
    touch_point_dic_->forEach([](const std::string&, engine::Ref* point) {
        if (auto* node = engine::as<engine::Node>(point)) node->removeFromParent();
    });
    touch_point_dic_->removeAllObjects();
    // Has to run before the sizes are read, as they belong to the reloaded grid.
    circuit->ReloadPoints();
    const int x_size = static_cast<int>(circuit->x_size());
    const int y_size = static_cast<int>(circuit->y_size());
    // Columns from the left, and in each the rows from the bottom.
    for (int i = 0; i < x_size; ++i) {
        for (int j = 0; j < y_size; ++j) {
            // With 3 rows, j = 0, 1, 2 gives rows 2, 1, 0, so row 0 is the top one.
            const CircuitPuzzleCoord coord(i, y_size - 1 - j);
            auto point = engine::RefPtr<CircuitPuzzleTouchPoint>::adopt(new CircuitPuzzleTouchPoint);
            point->init(key, coord);
            point->setPosition(circuit->GetPositionByCoord(coord));
            touch_node_->addChild(point.get());
            touch_point_dic_->setObject(point.get(), coord.Key());
        }
    }
}

void CircuitPuzzleNode::ReloadFixedLines() {
    model()->ReloadFixedLines();
    UpdateLines();
}

// Safe to call repeatedly: sprites are matched by wire id, new ids get a sprite, known ones are
// updated in place, and those whose wire is gone are dropped at the end.
void CircuitPuzzleNode::UpdateLines() {
    CircuitPuzzleModel* circuit = model();
    if (!circuit || !touch_node_) return;
    std::set<int> shown;
    for (const CircuitPuzzleModel::Wire* wire : circuit->AllWires()) {
        // For an unknown id this adds an empty entry, which the next test fills.
        auto& line = lines_[wire->id];
        if (!line) {
            line = engine::RefPtr<CircuitPuzzleLine>::adopt(new CircuitPuzzleLine);
            line->init(key_, wire->fix);
            touch_node_->addChild(line.get(), kLineZOrder);
        }
        line->set_start_touch_point(GetTouchPointByCoord(wire->start));
        line->set_end_touch_point(GetTouchPointByCoord(wire->end));
        line->set_drawn(wire->drawn);
        const CircuitPuzzleModel::WireShape shape = circuit->ShapeOf(*wire);
        line->Place(shape.position, shape.rotation, shape.length);
        // The current takes the length of the wire's first whole stretch.
        if (!wire->to_finger) line->LoadElectricAction();
        // Switched only on a change, because this runs on every finger move and would otherwise
        // start the current again each time.
        if (circuit->electric() && !line->is_on())
            line->TurnOn();
        else if (!circuit->electric() && line->is_on())
            line->TurnOff();
        shown.insert(wire->id);
    }
    // With sprites 1, 2 and 3 and model wires 1 and 3, sprite 2 goes. It has to leave its parent
    // as well as the map, and erase hands back the next valid iterator.
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        it = lines_.erase(it);
    }
}

// The result goes back to the dispatcher through the touch node; a stroke the model refuses
// changes nothing on screen.
bool CircuitPuzzleNode::OnTouchBegan(const engine::Point& position) {
    CircuitPuzzleModel* circuit = model();
    if (!circuit || !circuit->TouchBegan(position)) return false;
    UpdateLines();
    return true;
}

void CircuitPuzzleNode::OnTouchMoved(const engine::Point& position) {
    CircuitPuzzleModel* circuit = model();
    if (!circuit) return;
    const CircuitPuzzleModel::MoveResult result = circuit->TouchMoved(position);
    if (result.restored) PMAudioEngine::SharedObject()->PlayTouchObject();
    // The solved test also switches the current.
    if (result.reached && manager_) manager_->CheckComplete();
    // Placed after the solved test so that a current switched by it shows in this same move.
    UpdateLines();
}

void CircuitPuzzleNode::OnTouchEnded() {
    CircuitPuzzleModel* circuit = model();
    if (!circuit) return;
    if (circuit->TouchEnded()) PMAudioEngine::SharedObject()->PlayTouchObject();
    // Runs whatever the model answered, so the sprites match its state once the finger is up.
    UpdateLines();
}

CircuitPuzzleTouchPoint* CircuitPuzzleNode::cur_touch_point() const {
    CircuitPuzzleModel* circuit = model();
    if (!circuit || !circuit->has_cur_touch_point()) return nullptr;
    return GetTouchPointByCoord(circuit->cur_touch_point());
}

CircuitPuzzleLine* CircuitPuzzleNode::temp_line() const {
    CircuitPuzzleModel* circuit = model();
    return circuit ? LineSprite(circuit->temp_line()) : nullptr;
}

CircuitPuzzleTouchPoint* CircuitPuzzleNode::GetTouchPointByPosition(const engine::Point& position) const {
    CircuitPuzzleModel* circuit = model();
    CircuitPuzzleCoord coord;
    if (!circuit || !circuit->GetPointByPosition(position, &coord)) return nullptr;
    return GetTouchPointByCoord(coord);
}

CircuitPuzzleTouchPoint* CircuitPuzzleNode::GetTouchPointByCoord(const CircuitPuzzleCoord& coord) const {
    if (!touch_point_dic_) return nullptr;
    return engine::as<CircuitPuzzleTouchPoint>(touch_point_dic_->objectForKey(coord.Key()));
}

// Uses find because an empty entry left by a lookup would be dereferenced by the clean-up loop in
// UpdateLines.
CircuitPuzzleLine* CircuitPuzzleNode::LineSprite(int wire_id) const {
    auto it = lines_.find(wire_id);
    return it == lines_.end() ? nullptr : it->second.get();
}
