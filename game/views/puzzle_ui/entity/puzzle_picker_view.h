#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PuzzleRootLayer;
class UserPuzzle;

// The picture quiz's row of character pickers: each shows one character of
// the puzzle's "val_range" and spins up or down with its two arrows. After
// every change the spelled text goes to the frame (UpdateUserSolution),
// which compares it with the puzzle's solution.
class PuzzlePickerView : public engine::Node {
public:
    static constexpr const char* kFrameImage = "game_ui_frame_02.png";
    static constexpr const char* kScrollImage = "game_ui_scroll.png";
    static constexpr const char* kUpperArrowImage = "game_ui_pointer.png";
    static constexpr const char* kLowerArrowImage = "game_ui_pointer_lower.png";
    static constexpr const char* kLabelFont = "Hevetica";
    static constexpr float kLabelSize = 60;
    // Picker i: upper arrow 51 + 3i, label 52 + 3i, lower arrow 53 + 3i.
    static constexpr int kTagBase = 51;
    static constexpr int kTagsPerPicker = 3;
    static constexpr int kUpperPart = 0;
    static constexpr int kLabelPart = 1;
    static constexpr int kLowerPart = 2;

    // A missing frame is the failed check.
    explicit PuzzlePickerView(PuzzleRootLayer* frame);
    ~PuzzlePickerView() override;

    void Init(UserPuzzle* puzzle);
    // An arrow's tap.
    void ButtonCallback(engine::Ref* sender);
    void UpdateNumber(int picker);
    void UpdateUserSolution();
    // The pickers show the solution and the frame records it.
    void UpdateUserComplete();
    // The pickers ignore taps from now on (the answer is shown).
    void setCompleted();
    // The character's place among the characters, or -1.
    int AsciiToPickerIndex(int code) const;
    // Every character of the ranges "a-b" in the text, in order. A text
    // with no "-", or with "-" at either end, is the failed check and gives
    // no characters.
    void MakeInputArray(const char* text);
    void MakeSign(UserPuzzle* puzzle);
    void MakePickerView(int picker, int count);
    void MakeSolutionIndex();

    // The text the pickers spell now.
    std::string SpelledText() const;
    const std::vector<std::string>& characters() const { return characters_; }
    const std::vector<int>& values() const { return values_; }
    const std::vector<engine::LabelTTF*>& labels() const { return labels_; }
    const std::vector<int>& solution_codes() const { return solution_codes_; }
    int picker_count() const { return picker_count_; }
    bool completed() const { return completed_; }

private:
    PuzzleRootLayer* frame_;  // not retained: the frame outlives the quiz
    engine::Sprite* frame_sprite_ = nullptr;
    int picker_count_ = 0;
    std::vector<std::string> characters_;
    std::vector<int> values_;
    std::string solution_;
    std::vector<int> solution_codes_;
    std::vector<engine::LabelTTF*> labels_;  // children of the view
    bool is_sign_ = false;
    std::vector<int> signs_;
    bool completed_ = false;
};
