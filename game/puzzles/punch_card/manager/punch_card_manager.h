#pragma once

#include "engine/base/Ref.h"
#include "puzzles/punch_card/model/punch_card_model.h"
#include "puzzles/puzzle_abstract.h"

namespace engine {
class Sprite;
}

class PunchCardLayer;
class PuzzleStatic;
class UserPuzzle;

// The punch cards: a 5 x 5 grid of letters under two punched cards. A tap
// on a card's thumbnail lays the card on the letters (on top of the other
// one), a tap on the card on top turns it by a quarter; the puzzle is
// solved when both lie on the letters at their target rotations, so that
// the letters left visible spell the answer. The board has its own retry
// button (confirmed, half a star).
//
// Parameters: "character_list" (25 letters, row by row from the top
// left), "card_cap_1" and "card_cap_2" (the cells each card caps),
// "card_degree_1" and "card_degree_2" (their target rotations).
class PunchCardManager : public PuzzleAbstract {
public:
    PunchCardManager();
    ~PunchCardManager() override;

    // ---- the contract
    void Init(PuzzleRootLayer* frame) override;
    // The board takes touches.
    void RunPuzzle() override;
    // Both cards laid at their targets, and the report.
    void RunPuzzleComplete() override;
    void StopPuzzle() override;
    // The click and the frame's confirmation.
    void RunRetry() override;
    // A fresh board for half a star, reported to the frame.
    void RetryLogic() override;

    // The puzzle's parameters and a fresh board.
    void ResetWithData(UserPuzzle* puzzle);
    void ResetWithData(const PunchCardModel::Params& params);

    // ---- the play
    void ShowCard(int card);
    bool IsPuzzleCompleted() const { return model_.IsPuzzleCompleted(); }
    void CheckComplete();

    // ---- accessors
    PuzzleRootLayer* root_layer() const { return root_layer_; }
    PunchCardLayer* layer() const { return layer_.get(); }
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    const PunchCardModel& model() const { return model_; }
    PunchCardModel& mutable_model() { return model_; }
    bool is_running() const { return is_running_; }
    // The board's two large cards (not retained), given by the board.
    void set_cards(engine::Sprite* card1, engine::Sprite* card2);
    engine::Sprite* card1() const { return card1_; }
    engine::Sprite* card2() const { return card2_; }

private:
    PuzzleRootLayer* root_layer_ = nullptr;  // the frame outlives the kind
    engine::RefPtr<PunchCardLayer> layer_;
    UserPuzzle* user_puzzle_ = nullptr;  // the model manager owns it
    PuzzleStatic* static_puzzle_ = nullptr;
    PunchCardModel model_;
    engine::Sprite* card1_ = nullptr;
    engine::Sprite* card2_ = nullptr;
    bool is_running_ = false;
};
