/*
 * Turns the puzzle's arguments into picture names, labels and the right answer's tag, and records
 * the player's choice while the play runs.
 */
#include "puzzles/clock_puzzle/model/clock_puzzle_model.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"

namespace {

std::vector<std::string> Texts(const engine::Dictionary* args, const char* key) {
    std::vector<std::string> texts;
    const engine::Array* array = puzzle_args::Array(args, key);
    if (!array) return texts;
    // Elements that are not strings are skipped, and those after them move up a place.
    for (engine::Ref* element : *array)
        if (const auto* text = engine::as<engine::String>(element)) texts.push_back(text->str());
    return texts;
}

std::vector<std::string> ImageNames(const std::vector<std::string>& names, const char* key) {
    std::vector<std::string> images;
    // Key "k" and name "a" give "k_a.png".
    for (const std::string& name : names) images.push_back(std::string(key ? key : "") + "_" + name + ".png");
    return images;
}

}  // namespace

bool ClockPuzzleModel::ResetByArgs(const engine::Dictionary* args, const char* key) {
    clue_image_names_ = ImageNames(Texts(args, "clue_images"), key);
    answer_image_names_ = ImageNames(Texts(args, "answer_images"), key);
    answer_labels_ = Texts(args, "answer_labels");
    // Set first, so it stands if the arguments name no solution.
    solution_ = kDefaultSolution;
    puzzle_args::Int(args, "solutions", solution_);
    // Zero means no choice, as tags start at 1.
    chosen_ = 0;
    // With three answers, 1 to 3 pass; 0 and 4 fail.
    return solution_ >= 1 && solution_ <= static_cast<int>(answer_image_names_.size());
}

bool ClockPuzzleModel::Choose(int tag) {
    if (!running_) return false;
    chosen_ = tag;
    return true;
}
