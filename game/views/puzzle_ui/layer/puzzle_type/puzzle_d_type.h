#pragma once

#include "engine/base/Ref.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

// The maze and box-pushing board (type 4): a plain board node centred in
// the free middle area, and the kind its key table picks.
class PuzzleDType : public PuzzleTypeManager {
public:
    static constexpr float kBoardWidth = 609;
    static constexpr float kBoardHeight = 658;

    explicit PuzzleDType(PuzzleRootLayer* frame);
    ~PuzzleDType() override;

    void Init(UserPuzzle* puzzle);
    void MakeGameView();

    UserPuzzle* user_puzzle() const { return puzzle_; }
    engine::Node* board() const { return board_.get(); }

private:
    UserPuzzle* puzzle_ = nullptr;  // the model owns it
    engine::RefPtr<engine::Node> board_;
};
