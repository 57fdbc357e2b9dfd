#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

// The clue picture quiz apart from its pictures: a row of clue pictures, a
// row of answers tagged 1 ... N with a word balloon over each, and the tag
// of the right one. The player's choice is judged only by the frame's
// decision; choices count only while the play runs.
class ClockPuzzleModel {
public:
    // The tag of the right answer when the puzzle names none.
    static constexpr int kDefaultSolution = 1;

    // "clue_images" and "answer_images" (names, made into "<key>_<name>.png"),
    // "answer_labels" (the balloons' words) and "solutions" (the right tag).
    // False when the right tag is none of the answers' (nothing can then be
    // right).
    bool ResetByArgs(const engine::Dictionary* args, const char* key);

    const std::vector<std::string>& clue_image_names() const { return clue_image_names_; }
    const std::vector<std::string>& answer_image_names() const { return answer_image_names_; }
    const std::vector<std::string>& answer_labels() const { return answer_labels_; }
    int solution() const { return solution_; }

    void Run() { running_ = true; }
    void Stop() { running_ = false; }
    bool is_running() const { return running_; }
    // The choice of an answer (or of the balloon over it); false, and no
    // choice, while the play does not run.
    bool Choose(int tag);
    // The last choice, 0 for none.
    int chosen() const { return chosen_; }
    bool IsPuzzleCompleted(int tag) const { return tag == solution_; }

private:
    std::vector<std::string> clue_image_names_;
    std::vector<std::string> answer_image_names_;
    std::vector<std::string> answer_labels_;
    int solution_ = kDefaultSolution;
    bool running_ = false;
    int chosen_ = 0;
};
