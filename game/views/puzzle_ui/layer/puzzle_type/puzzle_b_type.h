#pragma once

#include "engine/base/Ref.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace engine {
class Sprite;
}

// The mini-puzzle board (type 2): the board picture centred in the free
// middle area, and the kind its key table picks.
class PuzzleBType : public PuzzleTypeManager {
public:
    static constexpr const char* kBoardImage = "game_ui_btype_01.png";

    explicit PuzzleBType(PuzzleRootLayer* frame);
    ~PuzzleBType() override;

    void Init(UserPuzzle* puzzle);
    // The key table (puzzle_key_table.cpp).
    void MakeGameView();

    UserPuzzle* user_puzzle() const { return puzzle_; }
    engine::Sprite* board() const { return board_.get(); }

private:
    UserPuzzle* puzzle_ = nullptr;  // the model owns it
    engine::RefPtr<engine::Sprite> board_;
};
