#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace engine {
class Sprite;
}

class PuzzlePickerView;

// The picture quiz (type 1): a picture over a row of character pickers. No
// mini-puzzle manager: the view builds the quiz itself and binds only its
// own RunPuzzleComplete, which shows the answer.
class PuzzleAType : public PuzzleTypeManager {
public:
    static constexpr float kBoardWidth = 609;
    static constexpr float kBoardHeight = 672;
    static constexpr const char* kPictureFrameImage = "game_ui_frame_01.png";
    // The pickers hang this far below the picture's frame.
    static constexpr float kPickerGap = 14;

    explicit PuzzleAType(PuzzleRootLayer* frame);
    ~PuzzleAType() override;

    void Init(UserPuzzle* puzzle);
    // Nothing: the pickers take taps from the start.
    void RunPuzzle();
    // The bound show-answer: the pickers spell the solution and the
    // solution picture replaces the quiz picture when there is one.
    void RunPuzzleComplete();
    void MakeMainGameLayer();

    // "quiz_thumb_<key>.png" and its "_solution" form.
    static std::string QuizImage(const char* key);
    static std::string QuizSolutionImage(const char* key);

    UserPuzzle* user_puzzle() const { return puzzle_; }
    engine::Node* board() const { return board_.get(); }
    engine::Sprite* quiz_picture() const { return quiz_picture_.get(); }
    PuzzlePickerView* picker_view() const { return picker_view_.get(); }

private:
    UserPuzzle* puzzle_ = nullptr;  // the model owns it
    engine::RefPtr<engine::Node> board_;
    engine::RefPtr<engine::Sprite> quiz_picture_;
    engine::RefPtr<PuzzlePickerView> picker_view_;
};
