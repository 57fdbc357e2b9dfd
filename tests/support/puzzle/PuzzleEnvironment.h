#pragma once

// A headless game process for tests of the puzzle frame: the screens'
// environment (harness, generated art, recording audio and analytics) over
// a content folder (by default the frame's fixture, tests/fixtures/
// puzzle_frame, whose episode ep_p is started), the fake mini-puzzle kind,
// a plain game scene standing for the place screen, and trips into puzzles
// through the scene switcher as the place screen makes them.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "support/puzzle/FakePuzzle.h"
#include "support/puzzle/PuzzleKind.h"
#include "support/ui/UiEnvironment.h"

class APuzzleScene;
class BaseScene;
class DataController;
class PuzzleRootLayer;
class UserAction;
class UserPuzzle;

namespace testing_support {

class PuzzleEnvironment {
public:
    static std::string FixtureDir();

    explicit PuzzleEnvironment(const std::string& content_dir = FixtureDir(), const char* episode = "ep_p");
    ~PuzzleEnvironment();
    PuzzleEnvironment(const PuzzleEnvironment&) = delete;
    PuzzleEnvironment& operator=(const PuzzleEnvironment&) = delete;

    UiEnvironment& ui() { return ui_; }
    Harness& harness() { return ui_.harness(); }
    DataController* data() const;
    UserPuzzle* Puzzle(const char* key) const;
    // The current episode's action record of the key, made with its chain.
    UserAction* Action(const char* key) const;

    // The scene the trips start from and return to.
    BaseScene* place() const { return place_.get(); }

    // A trip into the puzzle as the place screen makes it (the action, or a
    // replay without score when none is given), run until the puzzle scene
    // runs. Null when no puzzle scene came.
    PuzzleRootLayer* Enter(UserAction* action);
    PuzzleRootLayer* Replay(const char* puzzle_key);
    // A scored play of the puzzle with no story action, just entered (the
    // cover and the information panel up).
    PuzzleRootLayer* Open(const char* puzzle_key);
    // The frame of the running puzzle scene, or null.
    PuzzleRootLayer* Frame() const;
    // The running frame's kind as Manager, or null (see PuzzleKindOf).
    template <class Manager>
    Manager* Kind() const {
        return PuzzleKindOf<Manager>(Frame());
    }
    APuzzleScene* PuzzleScene() const;
    // Past the loading cover (3.5 s after it entered).
    void WaitCover();
    // Enter, wait out the cover, close the information panel (the title
    // button) and let it roll away: the mini-puzzle runs.
    PuzzleRootLayer* Play(const char* puzzle_key);
    void CloseInfo();
    // Lets the background opacity-mask builds finish and their callbacks
    // come, a frame at a time; whether none is pending any more.
    bool WaitForMasks();
    // The decision taken on a solved board, its result a success, and once
    // closed the puzzle scene goes, the place scene runs again and the story
    // has the puzzle cleared (each a test failure otherwise).
    void DecideAndReturnToStory(const char* puzzle_key);
    // Taps the node's centre and lets a frame go by.
    void Tap(const engine::Node* node);
    // Takes the puzzle scene off (as its end does) and lets a frame go by.
    void Leave();

    // The next actions the trips handed back, and whether the place scene
    // was running at each call.
    const std::vector<UserAction*>& returned() const;
    const std::vector<bool>& returned_with_place_running() const;

private:
    class Receiver;

    UiEnvironment ui_;
    FakePuzzleKinds fake_kinds_;
    engine::RefPtr<BaseScene> place_;
    engine::RefPtr<Receiver> receiver_;
};

}  // namespace testing_support
