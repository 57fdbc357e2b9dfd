/*
 * Builds the sprites of the drug board and keeps its line sprites in step with the model. Reset
 * rebuilds everything from a model in a fixed order, because later steps hang their nodes on
 * earlier ones and use the cell size found on the way. Touches arrive from the touch node, go to
 * the model, and come back to the screen through UpdateLinesFromModel. The model holds the state
 * of the game; the line sprites here are only a picture of it, matched by edge key.
 */
#include "puzzles/drug_puzzle/node/drug_puzzle_node.h"

#include <set>

#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/drug_puzzle/entity/drug_puzzle_cell.h"
#include "puzzles/drug_puzzle/entity/drug_puzzle_line.h"
#include "puzzles/drug_puzzle/entity/drug_puzzle_touch_point.h"
#include "puzzles/drug_puzzle/manager/drug_puzzle_manager.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_touch_node.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/node/drug_puzzle_node";

}  // namespace

DrugPuzzleNode::DrugPuzzleNode() = default;

DrugPuzzleNode::~DrugPuzzleNode() {
    // The touch node is reference counted and may outlive the board, so its plain back pointer is
    // cleared; its handlers then do nothing.
    if (touch_node_) touch_node_->set_node(nullptr);
    manager_ = nullptr;
}

bool DrugPuzzleNode::initByManager(DrugPuzzleManager* manager) {
    if (!init()) return false;
    set_manager(manager);
    touch_point_dic_ = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    if (!manager_ || !touch_point_dic_) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    return true;
}

void DrugPuzzleNode::set_batch(engine::SpriteBatchNode* batch) {
    batch_ = batch;
}

void DrugPuzzleNode::set_bg(engine::Sprite* bg) {
    bg_ = bg;
}

void DrugPuzzleNode::set_touch_node(DrugPuzzleTouchNode* node) {
    touch_node_ = node;
}

// The order matters: the background is the parent of the batch and the touch node, and ReloadCells
// must store the cell size before ReloadTouchPoints and ArrangeView read it. With a null model the
// old sprites stay, but touches no longer reach a model.
void DrugPuzzleNode::Reset(DrugPuzzleModel* model) {
    model_ = model;
    if (!model_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Kept for later, since UpdateLinesFromModel makes new line sprites from it long after the
    // reset.
    key_ = model_->system_key();
    ReloadBg(key_);
    // A board of 4 by 5 cells asks for room for 4 * 5 * 3 = 60 sprites.
    ReloadBatch(key_, model_->x_size() * model_->y_size() * kBatchSpritesPerCell);
    ReloadTouchNode();
    ReloadCells(key_);
    ReloadTouchPoints();
    ArrangeView();
    UpdateLinesFromModel();
}

void DrugPuzzleNode::ReloadBg(const std::string& key) {
    if (bg_) bg_->removeFromParent();
    set_bg(puzzle_ui::MakeFrameSprite((key + "_bg.png").c_str()));
    const engine::Size size = getContentSize();
    bg_->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(bg_.get());
}

void DrugPuzzleNode::ReloadBatch(const std::string& key, unsigned int capacity) {
    if (batch_) batch_->removeFromParent();
    // The old sprites hang on the old batch. If their entries stayed, UpdateLinesFromModel would
    // reuse them and never add them to the new batch. The temporary line points at one of them, so
    // it goes as well.
    lines_.clear();
    temp_line_ = nullptr;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(key + ".png", capacity);
    if (!batch) {
        // Without the atlas's texture the board shows nothing, but its
        // parts still have somewhere to go.
        PM_FAILED_CHECK(kSourcePath);
        auto* empty = new engine::SpriteBatchNode;
        empty->initWithTexture(nullptr, capacity);
        // Gives up the reference from new, so that batch_ and the parent are what keep the node.
        empty->autorelease();
        batch = empty;
    }
    set_batch(batch);
    bg_->addChild(batch_.get());
}

void DrugPuzzleNode::ReloadTouchNode() {
    if (touch_node_) {
        // Cut off before it is removed, so a touch that still reaches the old node finds no board.
        touch_node_->set_node(nullptr);
        touch_node_->removeFromParent();
    }
    auto node = engine::RefPtr<DrugPuzzleTouchNode>::adopt(new DrugPuzzleTouchNode);
    node->initWithNode(this);
    set_touch_node(node.get());
    bg_->addChild(touch_node_.get());
}

void DrugPuzzleNode::ReloadCells(const std::string& key) {
    engine::Size cell_size;
    bool sized = false;
    for (const DrugPuzzleModel::Cell& cell : model_->cells()) {
        auto sprite = engine::RefPtr<DrugPuzzleCell>::adopt(new DrugPuzzleCell);
        sprite->initWithKeys(key, cell.drug_key, cell.coord);
        if (!sized) {
            // Every cell picture is the same size: the first gives the grid.
            cell_size = sprite->getContentSize();
            // Set before the first position is asked of the model, so the first cell is placed by
            // the same size as the rest.
            model_->set_cell_size(cell_size);
            sized = true;
        }
        // Cells and lines share one batch; the lower z order keeps the cells beneath the lines.
        batch_->addChild(sprite.get(), kCellZOrder);
        sprite->setPosition(model_->GetCellPositionByCell(cell));
    }
    // With no cells there is nothing to measure, and a size from an earlier board must not remain.
    if (!sized) model_->set_cell_size(engine::Size());
}

void DrugPuzzleNode::ReloadTouchPoints() {
    if (!touch_point_dic_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The points leave their parent before the dictionary is emptied, as afterwards there would be
    // no way to find them.
    touch_point_dic_->forEach([](const std::string&, engine::Ref* point) {
        if (auto* node = engine::as<engine::Node>(point)) node->removeFromParent();
    });
    touch_point_dic_->removeAllObjects();
    const int x_size = static_cast<int>(model_->x_size());
    const int y_size = static_cast<int>(model_->y_size());
    // Corners outnumber cells by one in each direction, hence the inclusive bounds: 4 by 5 cells
    // have 5 * 6 = 30 corners.
    for (int i = 0; i <= x_size; ++i) {
        for (int j = 0; j <= y_size; ++j) {
            const DrugPuzzleCoord corner(i, j);
            auto point = engine::RefPtr<DrugPuzzleTouchPoint>::adopt(new DrugPuzzleTouchPoint);
            point->initWithTouchNode(touch_node_.get(), corner, model_->cell_size(), model_->x_size(),
                                     model_->y_size());
            touch_point_dic_->setObject(point.get(), corner.Key());
            touch_node_->addChild(point.get());
            point->setPosition(model_->GetTouchPointPositionByCoord(corner));
        }
    }
}

void DrugPuzzleNode::ArrangeView() {
    // The grid's offset inside the background.
    const engine::Size bg_size = bg_->getContentSize();
    const engine::Size cell = model_->cell_size();
    // Half of the space left over goes on each side: a background 300 wide with 4 cells of 50
    // gives (300 - 200) / 2 = 50.
    const engine::Point offset((bg_size.width - static_cast<float>(model_->x_size()) * cell.width) / 2,
                               (bg_size.height - static_cast<float>(model_->y_size()) * cell.height) / 2);
    // Both layers must share this offset, because a touch converted to the touch node's space is
    // read as a position in the grid of the batch.
    batch_->setPosition(offset);
    touch_node_->setPosition(offset);
}

// Works in two passes: the first makes or updates a sprite for each line the model shows, the
// second drops the rest. If a and b are held and the model shows b and c, then c is made, b is
// reused and a is removed.
void DrugPuzzleNode::UpdateLinesFromModel() {
    if (!model_ || !batch_) return;
    std::set<std::string> shown_keys;
    // Cleared first, because the sprite it points at may be erased below.
    temp_line_ = nullptr;
    const DrugPuzzleModel::TempLine& temp = model_->temp_line();
    for (const DrugPuzzleModel::ShownLine& shown : model_->ShownLines()) {
        // The lookup inserts an empty pointer for a new key, which the next test fills.
        auto& line = lines_[shown.key];
        if (!line) {
            line = engine::RefPtr<DrugPuzzleLine>::adopt(new DrugPuzzleLine);
            line->initWithKey(key_, shown.start_coord, model_->cell_size(), model_->y_size());
            batch_->addChild(line.get(), kLineZOrder);
        }
        line->set_start_coord(shown.start_coord);
        line->set_end_coord(shown.end_coord);
        if (shown.to_finger)
            line->UpdateByMovedPosition(shown.finger);
        else
            line->Update();
        if (temp.active && shown.key == temp.line_coord.Key()) temp_line_ = line.get();
        shown_keys.insert(shown.key);
    }
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (shown_keys.count(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        // erase returns the next entry, so the walk goes on without touching the erased one.
        it = lines_.erase(it);
    }
}

bool DrugPuzzleNode::OnTouchBegan(const engine::Point& position) {
    if (!model_) return false;
    const bool taken = model_->TouchBegan(position);
    if (taken) UpdateLinesFromModel();
    return taken;
}

void DrugPuzzleNode::OnTouchMoved(const engine::Point& position) {
    if (!model_) return;
    const bool changed = model_->TouchMoved(position);
    // Runs even when the model reports no change, since a line drawn to the finger moves with it.
    // The completion check comes after, with the lines already up to date, and only on a change.
    UpdateLinesFromModel();
    if (changed && manager_) manager_->CheckComplete();
}

void DrugPuzzleNode::OnTouchEnded() {
    // The sound does not depend on a model being set.
    PMAudioEngine::SharedObject()->PlayTouchObject();
    if (!model_) return;
    model_->TouchEnded();
    UpdateLinesFromModel();
}

DrugPuzzleTouchPoint* DrugPuzzleNode::GetTouchPointByPoint(const engine::Point& point) const {
    if (!model_) return nullptr;
    return GetTouchPointByCoord(model_->GetTouchPointCoordByPoint(point));
}

DrugPuzzleTouchPoint* DrugPuzzleNode::GetTouchPointByCoord(const DrugPuzzleCoord& corner) const {
    if (!touch_point_dic_) return nullptr;
    return engine::as<DrugPuzzleTouchPoint>(touch_point_dic_->objectForKey(corner.Key()));
}

DrugPuzzleLine* DrugPuzzleNode::GetLineByLineCoord(const DrugPuzzleCoord& edge) const {
    // find leaves the map as it is, so asking about an edge without a line adds no empty entry.
    auto it = lines_.find(edge.Key());
    return it == lines_.end() ? nullptr : it->second.get();
}
