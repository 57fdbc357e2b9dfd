#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/jigsaw_puzzle/model/jigsaw_puzzle_model.h"
#include "puzzles/puzzle_abstract.h"

namespace engine {
class Dictionary;
class SpriteBatchNode;
}  // namespace engine

class JigsawPuzzleCell;
class JigsawPuzzleLayer;
class PuzzleRootLayer;

// The jigsaw: pieces of a picture lie scattered over a background; the
// player drags each onto its place in the outline picture, where it snaps
// in with a sound and stays. Solved when every piece lies on its place.
// Touches are taken only on a piece's opaque pixels, tested against the
// opacity masks of the puzzle's atlas, built in the background; the request
// is cancelled when the manager goes or rebuilds, so no callback reaches a
// manager that is gone. A retry asks, then lays the pieces out anew at no
// cost.
class JigsawPuzzleManager : public PuzzleAbstract {
public:
    JigsawPuzzleManager();
    ~JigsawPuzzleManager() override;

    // Keeps the frame.
    void Init(PuzzleRootLayer* root) override;
    // LoadData, then LoadView.
    void RunByData(engine::Dictionary* args);
    // Nothing: the pieces can be dragged once on the board.
    void RunPuzzle() override;
    // Every piece put on its place, reported solved.
    void RunPuzzleComplete() override;
    void RunRetry() override;
    // The board built again: new pieces, laid out anew, the masks asked for
    // again.
    void RetryLogic() override;

    // The arguments into the model; false (the failed check) when they
    // cannot make a puzzle.
    bool LoadData(engine::Dictionary* args);
    // The atlas, the pieces, the mask request and the board layer.
    void LoadView();
    // The masks' arrival: each piece takes the mask of its frame.
    void AddAlphaMaps();
    // The pieces tested in index order; the result reported.
    void CheckComplete();
    // The highest z-order among the pieces (0 with none).
    int GetMaxZ() const;
    float GetMinX(const engine::Size& size) const { return model_.GetMinX(size); }
    float GetMaxX(const engine::Size& size) const { return model_.GetMaxX(size); }
    float GetMinY(const engine::Size& size) const { return model_.GetMinY(size); }
    float GetMaxY(const engine::Size& size) const { return model_.GetMaxY(size); }

    // ---- for the board layer
    // The model's geometry from the board's pictures and the pieces' sizes.
    void PrepareGeometry(const engine::Size& background, const engine::Size& solution);
    // The pieces laid out as "s_align" says, into the batch.
    void LayPieces(engine::SpriteBatchNode* batch);

    JigsawPuzzleModel& model() { return model_; }
    const JigsawPuzzleModel& model() const { return model_; }
    const std::string& system_key() const { return model_.key(); }
    PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    JigsawPuzzleLayer* node() const { return node_.get(); }
    const std::vector<int>& pos_xs() const { return model_.position_xs(); }
    const std::vector<int>& pos_ys() const { return model_.position_ys(); }
    int i_align() const { return model_.i_align(); }
    int s_align() const { return model_.s_align(); }
    const std::vector<engine::RefPtr<JigsawPuzzleCell>>& cells() const { return cells_; }

private:
    void ClearBoard();

    PuzzleRootLayer* puzzle_root_ = nullptr;
    JigsawPuzzleModel model_;
    engine::RefPtr<JigsawPuzzleLayer> node_;
    std::vector<engine::RefPtr<JigsawPuzzleCell>> cells_;
    bool loaded_ = false;
    bool atlas_loaded_ = false;
};
