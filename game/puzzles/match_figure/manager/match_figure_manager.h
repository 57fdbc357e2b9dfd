#pragma once

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "puzzles/match_figure/model/match_figure_model.h"
#include "puzzles/puzzle_abstract.h"

class BlockEntity;
class MatchFigureView;
class PuzzleRootLayer;
class UserPuzzle;

// The match figure: flat pieces laid onto an outline figure, dragged to
// move and tapped to turn by a fixed step; pieces of one shape are
// interchangeable. When every piece lies on a goal of its shape at one of
// the goal's angles the figure reports itself solved and freezes. Touches
// are taken on a piece's opaque pixels only, once the masks of the
// puzzle's atlas are built in the background. The retry and undo buttons
// only click: a play is one figure.
class MatchFigureManager : public PuzzleAbstract {
public:
    MatchFigureManager();
    // The mask request goes with the manager; the pieces left on the board
    // stop calling it; the atlas's frames leave the cache.
    ~MatchFigureManager() override;

    // Builds everything (a null frame is the failed check).
    void Init(PuzzleRootLayer* root) override;
    // Nothing: the pieces play once on the board.
    void RunPuzzle() override;
    // Every piece on its own goal at its first angle; reported solved.
    void RunPuzzleComplete() override;

    // The completion walk; a complete figure is reported solved.
    void CompleteCheck();
    // The highest z-order among the pieces (0 with none).
    int GetMaxZ() const;
    // Every piece back at the common priority.
    void UpdateBlocksZOrder();

    virtual bool is_completed() const { return model_.completed(); }
    virtual void set_is_completed(bool completed) { model_.set_completed(completed); }

    MatchFigureModel& model() { return model_; }
    const MatchFigureModel& model() const { return model_; }
    const std::string& system_key() const { return system_key_; }
    engine::Dictionary* puzzle_data() const { return puzzle_data_.get(); }
    const std::vector<engine::RefPtr<BlockEntity>>& pieces() const { return pieces_; }
    MatchFigureView* view() const { return view_.get(); }
    engine::Sprite* background() const { return background_.get(); }
    engine::Sprite* frame() const { return frame_.get(); }
    int block_num() const { return model_.block_num(); }
    float frame_y() const { return model_.frame_y(); }

private:
    void InitVariables();
    void MakeInitDatas();
    void MakeFrames();
    void MakeBlockObjs();
    void MakeView();

    std::string system_key_;
    engine::Node* game_board_ = nullptr;
    PuzzleRootLayer* root_ = nullptr;
    UserPuzzle* user_puzzle_ = nullptr;
    engine::RefPtr<engine::Dictionary> puzzle_data_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> frame_;
    std::vector<engine::RefPtr<BlockEntity>> pieces_;
    engine::RefPtr<MatchFigureView> view_;
    MatchFigureModel model_;
    bool atlas_loaded_ = false;
};
