#pragma once

#include <map>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_coord.h"

namespace engine {
class Sprite;
}

class CircuitPuzzleLine;
class CircuitPuzzleManager;
class CircuitPuzzleModel;
class CircuitPuzzleTouchNode;
class CircuitPuzzleTouchPoint;

// The view of the circuit board: the background, the drawing area (the
// touch node) with a point on every coord and the model's wires under
// them. Strokes reach it through the touch node; the model decides what
// they draw and the wires are shown from the model after every touch.
//
//   node (the game board's size)
//     bg "<key>_bg.png", at the node's centre
//       touch node (bg - 80 wide, bg - 128 high, at (40, 64))
//         wires (z -1), points
class CircuitPuzzleNode : public engine::Node {
public:
    static constexpr int kBgZOrder = 0;
    static constexpr int kTouchNodeZOrder = 1;
    static constexpr int kLineZOrder = -1;
    // The drawing area's inset in the background.
    static constexpr float kAreaInsetX = 40;
    static constexpr float kAreaInsetBottom = 64;
    static constexpr float kAreaInsetTop = 64;

    CircuitPuzzleNode();
    ~CircuitPuzzleNode() override;

    // Keeps the manager (not retained); a null manager is the failed check.
    bool init(CircuitPuzzleManager* manager);
    using engine::Node::init;
    // Builds the board of the manager's model: ReloadBg, LoadTouchNode,
    // ReloadPoints, ReloadFixedLines.
    void Reset();
    void ReloadBg(const std::string& key);
    void LoadTouchNode();
    void ReloadPoints(const std::string& key);
    void ReloadFixedLines();
    // Shows the model's wires: a sprite for each (made or dropped as
    // needed), placed and stretched as the model says, its current on while
    // the circuit is closed.
    void UpdateLines();

    // ---- strokes from the touch node, in its coordinates
    bool OnTouchBegan(const engine::Point& position);
    void OnTouchMoved(const engine::Point& position);
    void OnTouchEnded();

    virtual CircuitPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(CircuitPuzzleManager* manager) { manager_ = manager; }
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* bg);
    // The point the finger is at, or null.
    virtual CircuitPuzzleTouchPoint* cur_touch_point() const;
    // The wire in hand, or null.
    virtual CircuitPuzzleLine* temp_line() const;
    CircuitPuzzleTouchNode* touch_node() const { return touch_node_.get(); }
    void set_touch_node(CircuitPuzzleTouchNode* node);
    // The point dictionary by "{c,r}".
    engine::Dictionary* touch_point_dic() const { return touch_point_dic_.get(); }

    CircuitPuzzleTouchPoint* GetTouchPointByPosition(const engine::Point& position) const;
    CircuitPuzzleTouchPoint* GetTouchPointByCoord(const CircuitPuzzleCoord& coord) const;
    // The sprite of a wire of the model, or null.
    CircuitPuzzleLine* LineSprite(int wire_id) const;
    std::size_t line_count() const { return lines_.size(); }

private:
    CircuitPuzzleModel* model() const;

    CircuitPuzzleManager* manager_ = nullptr;  // owns this node
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<CircuitPuzzleTouchNode> touch_node_;
    engine::RefPtr<engine::Dictionary> touch_point_dic_;
    // The shown wires by the model's ids, children of the touch node.
    std::map<int, engine::RefPtr<CircuitPuzzleLine>> lines_;
    std::string key_;
};
