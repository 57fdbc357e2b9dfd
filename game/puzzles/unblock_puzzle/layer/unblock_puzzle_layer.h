#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class UnblockPuzzleCell;
class UnblockPuzzleCellContainer;
class UnblockPuzzleManager;
class UnblockPuzzleModel;

// The sliding blocks' view under the game board: the puzzle's framed
// background centred in the layer and, on it, the container of the pieces
// laid over the pieces' area.
class UnblockPuzzleLayer : public engine::Node {
public:
    // The batch texture of the pieces' atlas.
    static constexpr const char* kPiecesTexture = "unblock_puzzle.png";

    UnblockPuzzleLayer();
    ~UnblockPuzzleLayer() override;

    // Keeps the manager (not owned); false with the failed check for none.
    bool initByManager(UnblockPuzzleManager* manager);

    virtual UnblockPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(UnblockPuzzleManager* manager) { manager_ = manager; }
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* bg) { bg_ = bg; }
    virtual UnblockPuzzleCellContainer* cell_container() const { return cell_container_.get(); }
    virtual void set_cell_container(UnblockPuzzleCellContainer* container);

    // Rebuilt from the model: background, container and one piece each.
    void Reset(UnblockPuzzleModel* model);
    void Dealloc();
    // The piece sprite of that place in the model's list, or null.
    UnblockPuzzleCell* cell(int index) const;
    const std::vector<UnblockPuzzleCell*>& cells() const { return cells_; }

private:
    void AddCells();
    void LoadView(float unit, unsigned int height, unsigned int x_size, unsigned int y_size);
    void LoadBg();
    void LoadCellContainer(float unit, unsigned int height, unsigned int x_size);

    UnblockPuzzleManager* manager_ = nullptr;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<UnblockPuzzleCellContainer> cell_container_;
    // Children of the container, which owns them; one per piece of the
    // model (null where a piece could not be made).
    std::vector<UnblockPuzzleCell*> cells_;
};
