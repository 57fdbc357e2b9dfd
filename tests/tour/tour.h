#pragma once

// The screenshot tour: drives the game headless (EGL offscreen, the
// build's generated art and demo content, a virtual clock of 1/60 s
// frames), takes a picture of each screen into <out>/NN-<screen>.png and
// probes a few of its pixels, so a blank, black or unchanged screen fails.
//
// A screen is one TourStep: what to do to reach it (taps, drags, opening a
// popup, waiting) and which pixels to probe once there. Steps run in the
// order of the table in tour_main.cpp, which follows the order of play;
// each screen's work adds its steps there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Types.h"
#include "engine/image/Image.h"

namespace engine {
class HeadlessGLContext;
class Node;
class Renderer;
class Scene;
}  // namespace engine

class BaseScene;
class GameApplication;

namespace tour {

// What a probed pixel must look like, at a point in design coordinates.
struct Probe {
    enum Kind {
        // Not black: something is drawn there.
        kLit,
        // Darker than the plain scene's own colour: dimmed.
        kDimmed,
        // The plain scene's own colour: nothing over it.
        kScene,
        // Close to the given colour.
        kColour,
    };
    engine::Point at;
    Kind kind = kLit;
    engine::Color3B colour;
    std::string what;  // shown when the probe fails
};

class Tour;

struct TourStep {
    std::string screen;  // the picture's name after its number
    std::function<void(Tour&)> reach;
    std::vector<Probe> probes;
    // Run once the picture is taken, to put back what the step changed for
    // the steps after it; may be empty.
    std::function<void(Tour&)> leave = nullptr;
};

class Tour {
public:
    // The plain scene's background colour, for the probes that compare
    // with it.
    static const engine::Color3B kSceneColour;

    Tour(std::string content_dir, std::string out_dir);
    ~Tour();
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    // GL, folders, sound and the director; false (with the reason) when
    // the offscreen context cannot be made.
    bool Start(std::string& error);
    // The game's launch, as the phone's start-up makes it: the splash runs
    // and the way to the title loads the game data.
    void Launch();
    // Runs the steps, numbering their pictures from first_number on;
    // returns the number of failures (0: all good).
    int Run(const std::vector<TourStep>& steps, int first_number = 1);
    // Only pictures numbered first..last are cleared before the steps, so
    // that parts of the tour can run side by side into one folder.
    void set_picture_range(int first, int last) {
        first_picture_ = first;
        last_picture_ = last;
    }

    // ---- what steps use
    engine::Size WinSize() const;
    // A fresh plain game scene (a coloured background with a title), run
    // at once; the previous scene goes with it.
    BaseScene* PlainScene(const char* title);
    BaseScene* scene() const { return scene_; }
    void Frames(int frames);
    void Seconds(double seconds);
    void Tap(const engine::Point& point);
    // Taps the centre of the node's content.
    void TapNode(const engine::Node* node);
    // A point of the node's content in design coordinates.
    static engine::Point WorldPoint(const engine::Node* node, const engine::Point& local);
    static engine::Point WorldCentre(const engine::Node* node);
    void TouchBegan(const engine::Point& point);
    void TouchMoved(const engine::Point& point);
    void TouchEnded(const engine::Point& point);
    void PressBack();
    // A probe found while reaching the screen (where a bar or cell ended
    // up), checked with the step's own.
    void Expect(const Probe& probe) { found_probes_.push_back(probe); }

private:
    // The shot as drawn by the last frame; its probes. Appends failures.
    void Check(const TourStep& step, const std::vector<Probe>& probes, const engine::Image& image,
               std::vector<std::string>& failures) const;
    engine::Color3B PixelAt(const engine::Image& image, const engine::Point& design) const;

    std::string content_dir_;
    std::string out_dir_;
    std::string writable_dir_;
    std::unique_ptr<engine::HeadlessGLContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<GameApplication> application_;
    BaseScene* scene_ = nullptr;
    double now_ = 0;
    std::vector<Probe> found_probes_;
    int first_picture_ = 1;
    int last_picture_ = 1 << 30;
};

// The game from its launch: splash, title, main menu, the episode list
// (open, locked, finished), its messages, and the newspaper.
std::vector<TourStep> StorySteps();

// The place screen on the demo story, in a game of its own.
std::vector<TourStep> PlaceSteps();
// The place screen's menus and the tutorial overlay, in a game of their
// own.
std::vector<TourStep> PlaceMenuSteps();
// The place screen's steps play a game of their own in a folder of that
// name under the game's, so that the steps after them find the game as
// the steps before left it; LeavePlaceGame puts that game back.
void UsePlaceGame(Tour& tour, const char* folder);
void LeavePlaceGame(Tour& tour);
// The episode list's new game, confirmed: the first place with its entry
// action.
void NewPlaceGame(Tour& tour);
// The UI kit's screens over a plain game scene.
std::vector<TourStep> KitSteps();
// The intro, the settings with their credits and the in-place menu over a
// plain game scene.
std::vector<TourStep> IntroMenuSteps();
// The puzzle frame's screens on the demo puzzles.
std::vector<TourStep> PuzzleSteps();
// Circuit loops, one-stroke drawing and drug regions, at the start and
// solved.
std::vector<TourStep> PuzzleGroup17bSteps();
// Mini-puzzles of shapes and towers at their start and solved.
std::vector<TourStep> PuzzleGroup18aSteps();
// The maze, peg solitaire, punch cards and box pushing.
std::vector<TourStep> PuzzleGroup18bSteps();
// Find the object, pick the object, sequence memory, which came N-th, pour
// water and cross buttons, each at its start and solved.
std::vector<TourStep> PuzzleGroup19aSteps();
// The tile, weight and picture puzzles, each at its start and solved.
std::vector<TourStep> PuzzleGroup17aSteps();
// The sliding blocks, matchsticks, magic-square sums and up-down row.
std::vector<TourStep> PuzzleGroup19bSteps();
// The collection hub, the achievement board and the collections.
std::vector<TourStep> CollectionSteps();

}  // namespace tour
