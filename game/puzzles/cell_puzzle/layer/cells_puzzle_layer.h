#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CellsPuzzleCell;
class CellsPuzzleManager;

// The sliding tiles' view: the board picture (the cell container) centred
// in the layer, the manager's batch node of tiles on it.
class CellsPuzzleLayer : public engine::Node {
public:
    // The tiles stand this far above the container's bottom edge.
    static constexpr float kCellsBottom = 40;

    CellsPuzzleLayer();
    ~CellsPuzzleLayer() override;

    // Keeps the manager and builds the view (MakePuzzle).
    bool initWithManager(CellsPuzzleManager* manager);
    void MakePuzzle();
    void AddContainer();
    void AddCells();
    void AddBlankCell();
    // Slide every tile to its index position (each playing "block"), or
    // just the one; the gap is put on its own at once.
    void RunCells();
    void RunCell(CellsPuzzleCell* cell);

    CellsPuzzleManager* manager() const { return manager_; }
    engine::Sprite* cell_container() const { return cell_container_.get(); }

private:
    CellsPuzzleManager* manager_ = nullptr;  // not retained
    engine::RefPtr<engine::Sprite> cell_container_;
};
