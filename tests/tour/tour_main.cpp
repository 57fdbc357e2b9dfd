// The screenshot tour: tour_main <content folder> <output folder>.
#include <cstdio>
#include <string>
#include <vector>

#include "tour.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
        return 2;
    }
    // In the order of play: the story screens from the splash on, then the
    // UI kit's screens over a plain game scene, the intro and menus, the
    // puzzle frame and the collections.
    std::vector<tour::TourStep> steps;
    for (auto& step : tour::StorySteps()) steps.push_back(std::move(step));
    for (auto& step : tour::PlaceSteps()) steps.push_back(std::move(step));
    for (auto& step : tour::KitSteps()) steps.push_back(std::move(step));
    for (auto& step : tour::IntroMenuSteps()) steps.push_back(std::move(step));
    for (auto& step : tour::PuzzleSteps()) steps.push_back(std::move(step));
    for (auto& step : tour::PuzzleGroup18aSteps()) steps.push_back(std::move(step));
    for (auto& step : tour::CollectionSteps()) steps.push_back(std::move(step));

    tour::Tour tour(argv[1], argv[2]);
    std::string error;
    if (!tour.Start(error)) {
        std::fprintf(stderr, "tour: %s\n", error.c_str());
        return 1;
    }
    const int failures = tour.Run(steps);
    if (failures) std::fprintf(stderr, "tour: %d failed\n", failures);
    return failures ? 1 : 0;
}
