#pragma once

#include <map>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_coord.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class DrugPuzzleLine;
class DrugPuzzleManager;
class DrugPuzzleModel;
class DrugPuzzleTouchNode;
class DrugPuzzleTouchPoint;

// The view of the drug board: the background picture with the grid of drug
// cells centred on it, an invisible touch point on every grid corner, and
// the lines of the model. Strokes reach it through its touch node; the
// model decides what they draw and the lines are shown from the model after
// every touch.
//
//   node (the game board's size)
//     bg "<key>_bg.png", at the node's centre
//       batch on "<key>.png": cells, lines          } both at the grid's
//       touch node: touch points                    } offset in the bg
class DrugPuzzleNode : public engine::Node {
public:
    static constexpr int kCellZOrder = 0;
    static constexpr int kLineZOrder = 1;
    // Room in the batch for each cell: itself and its share of lines.
    static constexpr unsigned int kBatchSpritesPerCell = 3;

    DrugPuzzleNode();
    ~DrugPuzzleNode() override;

    // Keeps the manager (not retained); false (with the failed check)
    // without one.
    bool initByManager(DrugPuzzleManager* manager);
    // Builds the board of the model (ReloadBg, ReloadBatch, ReloadTouchNode,
    // ReloadCells, ReloadTouchPoints, ArrangeView).
    void Reset(DrugPuzzleModel* model);
    void ReloadBg(const std::string& key);
    void ReloadBatch(const std::string& key, unsigned int capacity);
    void ReloadTouchNode();
    void ReloadCells(const std::string& key);
    void ReloadTouchPoints();
    void ArrangeView();
    // Shows the model's lines: a line sprite for each (made or dropped as
    // needed), drawn whole or to the finger.
    void UpdateLinesFromModel();

    // ---- strokes from the touch node, in grid coordinates
    bool OnTouchBegan(const engine::Point& position);
    void OnTouchMoved(const engine::Point& position);
    void OnTouchEnded();

    virtual DrugPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(DrugPuzzleManager* manager) { manager_ = manager; }
    virtual engine::SpriteBatchNode* batch() const { return batch_.get(); }
    virtual void set_batch(engine::SpriteBatchNode* batch);
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* bg);
    virtual engine::Dictionary* touch_point_dic() const { return touch_point_dic_.get(); }
    virtual void set_touch_point_dic(engine::Dictionary* dic) { touch_point_dic_ = dic; }
    void set_touch_node(DrugPuzzleTouchNode* node);
    DrugPuzzleTouchNode* touch_node() const { return touch_node_.get(); }
    // The line under the finger, or null.
    DrugPuzzleLine* temp_line() const { return temp_line_; }
    DrugPuzzleModel* model() const { return model_.get(); }

    // The touch point under a position in grid coordinates, or null.
    DrugPuzzleTouchPoint* GetTouchPointByPoint(const engine::Point& point) const;
    DrugPuzzleTouchPoint* GetTouchPointByCoord(const DrugPuzzleCoord& corner) const;
    // The line sprite on an edge, or null.
    DrugPuzzleLine* GetLineByLineCoord(const DrugPuzzleCoord& edge) const;
    std::size_t line_count() const { return lines_.size(); }

private:
    DrugPuzzleManager* manager_ = nullptr;  // owns this node
    engine::RefPtr<DrugPuzzleModel> model_;
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Dictionary> touch_point_dic_;
    engine::RefPtr<DrugPuzzleTouchNode> touch_node_;
    // The shown lines by edge key, children of the batch.
    std::map<std::string, engine::RefPtr<DrugPuzzleLine>> lines_;
    DrugPuzzleLine* temp_line_ = nullptr;  // one of lines_
    std::string key_;
};
