// The screenshot tour: tour_main <content folder> <output folder> [part].
// Without a part every step runs in one game; with one, only that part's
// steps run, on a game launched for it, numbered as in the whole tour, so
// that the parts can run side by side.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tour.h"

namespace {

struct TourPart {
    const char* name;
    std::vector<tour::TourStep> (*steps)();
};

// In the order of play: the story screens from the splash on, then the
// UI kit's screens over a plain game scene, the intro and menus, the
// puzzle frame and the collections.
const TourPart kParts[] = {
    // One part a line: the build makes a test of each from these lines.
    {"story", tour::StorySteps},
    {"place", tour::PlaceSteps},
    {"place_menus", tour::PlaceMenuSteps},
    {"kit", tour::KitSteps},
    {"intro_menu", tour::IntroMenuSteps},
    {"puzzle", tour::PuzzleSteps},
    {"puzzle_group_17a", tour::PuzzleGroup17aSteps},
    {"puzzle_group_17b", tour::PuzzleGroup17bSteps},
    {"puzzle_group_18a", tour::PuzzleGroup18aSteps},
    {"puzzle_group_18b", tour::PuzzleGroup18bSteps},
    {"puzzle_group_19a", tour::PuzzleGroup19aSteps},
    {"puzzle_group_19b", tour::PuzzleGroup19bSteps},
    {"collection", tour::CollectionSteps},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder> [part]\n", argv[0]);
        return 2;
    }
    const char* only = argc == 4 ? argv[3] : nullptr;
    std::vector<tour::TourStep> steps;
    int first_number = 1;
    bool found = false;
    for (const TourPart& part : kParts) {
        std::vector<tour::TourStep> part_steps = part.steps();
        if (only && std::strcmp(only, part.name) != 0) {
            if (!found) first_number += static_cast<int>(part_steps.size());
            continue;
        }
        found = true;
        for (auto& step : part_steps) steps.push_back(std::move(step));
    }
    if (!found) {
        std::fprintf(stderr, "tour: no part named %s\n", only);
        return 2;
    }

    tour::Tour tour(argv[1], argv[2]);
    if (only) tour.set_picture_range(first_number, first_number + static_cast<int>(steps.size()) - 1);
    std::string error;
    if (!tour.Start(error)) {
        std::fprintf(stderr, "tour: %s\n", error.c_str());
        return 1;
    }
    // The first part launches the game itself; a later part starts from
    // the title, as the steps before it would have left the game loaded.
    if (only && first_number > 1) {
        tour.Launch();
        tour.Seconds(3.5);
    }
    const int failures = tour.Run(steps, first_number);
    if (failures) std::fprintf(stderr, "tour: %d failed\n", failures);
    return failures ? 1 : 0;
}
