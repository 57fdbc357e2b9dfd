/*
 * Shows a picture question with a picker below it on a fixed-size board, and swaps the picture for
 * its solution at completion. Init registers RunPuzzleComplete as a callback and then builds the
 * views. Completion works on the picker and picture built there, so Init has to run first.
 */
#include "views/puzzle_ui/layer/puzzle_type/puzzle_a_type.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "views/puzzle_ui/entity/puzzle_picker_view.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

PuzzleAType::PuzzleAType(PuzzleRootLayer* frame)
    : PuzzleTypeManager(frame), board_(engine::RefPtr<engine::Node>::adopt(new engine::Node)) {
    board_->setContentSize(engine::Size(kBoardWidth, kBoardHeight));
}

PuzzleAType::~PuzzleAType() = default;

void PuzzleAType::Init(UserPuzzle* puzzle) {
    engine::log("[PUZZLE] A TYPE");
    MakePuzzleStartFunc(this, nullptr, engine::voidHandler(&PuzzleAType::RunPuzzleComplete), nullptr, nullptr,
                        nullptr);
    // Stored before the layout is built, because MakeMainGameLayer takes the image key and the
    // picker's puzzle from it.
    puzzle_ = puzzle;
    MakeMainGameLayer();
}

void PuzzleAType::RunPuzzle() {}

// A null key counts as empty text, giving "quiz_thumb_.png"; key "abc" gives "quiz_thumb_abc.png".
std::string PuzzleAType::QuizImage(const char* key) {
    return std::string("quiz_thumb_") + (key ? key : "") + ".png";
}

std::string PuzzleAType::QuizSolutionImage(const char* key) {
    return std::string("quiz_thumb_") + (key ? key : "") + "_solution.png";
}

void PuzzleAType::MakeMainGameLayer() {
    const char* key = puzzle_ ? puzzle_->system_key() : nullptr;
    board_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    board_->setPosition(puzzle_ui::MiddleAreaCentre(frame_));
    addChild(board_.get());
    frame_->set_game_board(board_.get());

    engine::Sprite* picture_frame = puzzle_ui::MakeSprite(kPictureFrameImage);
    picture_frame->setAnchorPoint(engine::Point(0.5f, 1));
    picture_frame->setPosition(engine::Point(kBoardWidth * 0.5f, kBoardHeight));
    board_->addChild(picture_frame);

    quiz_picture_ = puzzle_ui::MakeSprite(QuizImage(key).c_str());
    quiz_picture_->setAnchorPoint(engine::Point(0, 0));
    quiz_picture_->setPosition(engine::Point(0, 0));
    picture_frame->addChild(quiz_picture_.get());

    picker_view_ = engine::RefPtr<PuzzlePickerView>::adopt(new PuzzlePickerView(frame_));
    picker_view_->Init(puzzle_);
    picker_view_->setAnchorPoint(engine::Point(0.5f, 1));
    // The picture frame hangs from its top edge, so its y minus its height is its bottom edge.
    // With y 800, height 300 and gap 20, the picker's top lands at 480.
    picker_view_->setPosition(
        engine::Point(kBoardWidth * 0.5f,
                      picture_frame->getPositionY() - picture_frame->getContentSize().height - kPickerGap));
    board_->addChild(picker_view_.get());
}

void PuzzleAType::RunPuzzleComplete() {
    picker_view_->setCompleted();
    picker_view_->UpdateUserComplete();
    const std::string solution = QuizSolutionImage(puzzle_ ? puzzle_->system_key() : nullptr);
    // A puzzle without a solution image keeps its question picture.
    if (puzzle_ui::ImageExists(solution.c_str())) {
        puzzle_ui::SetSpriteImage(quiz_picture_.get(), solution.c_str());
        // Keeps the lower-left corner pinned to the picture frame's corner after the swap.
        quiz_picture_->setAnchorPoint(engine::Point(0, 0));
    }
}
