/*
 * Sets up a place scene with game data and opens puzzles over it, so that tests can play them in
 * their real frame. The constructor puts the content folder on the search paths before any data is
 * used, then runs the place and makes the receiver that logs each return to it. Enter, Open and
 * Replay hand the scene controller an action or a puzzle, change the scene and step one frame; the
 * other methods then find the frame through the running scene. Taps step the harness, so covers
 * and panels pass in virtual time.
 */
#include "support/puzzle/PuzzleEnvironment.h"

#include <gtest/gtest.h>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "model/user/abstract_user_data.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/GatedMaskBuilder.h"
#include "support/puzzle/MaskBuilds.h"
#include "views/base/layer/base_scene.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace testing_support {

namespace {

// The cover leaves 3.5 s after it entered.
constexpr double kCoverSeconds = 3.6;
// The panel rolls away in 0.6 s.
constexpr double kRollSeconds = 0.7;

}  // namespace

// Takes the callback that Enter and Open register. Its two lists grow together, so the same index
// in both belongs to the same return.
class PuzzleEnvironment::Receiver : public engine::Ref {
public:
    explicit Receiver(BaseScene* place) : place_(place) {}
    void OnReturn(UserAction* next) {
        returned.push_back(next);
        // Taken inside the callback, so a test can tell whether the place was already running when
        // the return came, not merely afterwards.
        place_running.push_back(engine::Director::shared().getRunningScene() == place_);
    }
    std::vector<UserAction*> returned;
    std::vector<bool> place_running;

private:
    BaseScene* place_;
};

std::string PuzzleEnvironment::FixtureDir() {
    return std::string(TEST_FIXTURES_DIR) + "/puzzle_frame";
}

PuzzleEnvironment::PuzzleEnvironment(const std::string& content_dir, const char* episode) {
    // The content before every other folder but the harness's pictures.
    auto& files = engine::FileUtils::shared();
    std::vector<std::string> paths = files.searchPaths();
    // The content goes in second place, or first if the list is empty: pictures, a, b becomes
    // pictures, content, a, b.
    paths.insert(paths.begin() + (paths.empty() ? 0 : 1), content_dir);
    files.setSearchPaths(paths);
    // The first use of the data controller loads the game data, so this must follow the search
    // paths. A null episode leaves the data without a restart.
    if (episode) data()->ReStartEpisode(AbstractUserData::GetEntityId(UserEpisode::kKind, episode));
    place_ = BaseScene::create();
    harness().Run(place_.get());
    receiver_ = engine::RefPtr<Receiver>::adopt(new Receiver(place_.get()));
}

PuzzleEnvironment::~PuzzleEnvironment() {
    // Replacing a gated builder destroys it, and its destructor opens the gate, so its worker is
    // not left waiting. The scenes go next, and the services they use after them.
    GatedMaskBuilder::RestoreIfInstalled();
    engine::Director::shared().reset();
    ui_.UnloadServices();
}

DataController* PuzzleEnvironment::data() const {
    return DataController::SharedController();
}

UserPuzzle* PuzzleEnvironment::Puzzle(const char* key) const {
    return data()->GetUserPuzzleBySystemKey(key);
}

UserAction* PuzzleEnvironment::Action(const char* key) const {
    return data()->FindUserActionByActionKey(key);
}

PuzzleRootLayer* PuzzleEnvironment::Enter(UserAction* action) {
    SceneController* switcher = SceneController::SharedController();
    // Starts from a story action: the puzzle argument is null, and the receiver gets the return.
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, receiver_.get(),
                       engine::memberHandler(&Receiver::OnReturn), action, nullptr, false);
    switcher->ChangeScene();
    harness().StepFrames(1);
    return Frame();
}

PuzzleRootLayer* PuzzleEnvironment::Replay(const char* puzzle_key) {
    SceneController* switcher = SceneController::SharedController();
    // No receiver is registered, so leaving a replay adds nothing to returned().
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr, Puzzle(puzzle_key), true);
    switcher->ChangeScene();
    harness().StepFrames(1);
    return Frame();
}

APuzzleScene* PuzzleEnvironment::PuzzleScene() const {
    return engine::as<APuzzleScene>(engine::Director::shared().getRunningScene());
}

PuzzleRootLayer* PuzzleEnvironment::Frame() const {
    APuzzleScene* scene = PuzzleScene();
    // Null whenever another scene is running, which is how callers learn that a puzzle did not
    // open or has been left.
    return scene ? scene->RootLayer() : nullptr;
}

void PuzzleEnvironment::WaitCover() {
    harness().StepSeconds(kCoverSeconds);
}

PuzzleRootLayer* PuzzleEnvironment::Open(const char* puzzle_key) {
    SceneController* switcher = SceneController::SharedController();
    // Hands over the puzzle itself in place of an action; unlike Replay, it registers the receiver
    // and passes false at the end.
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, receiver_.get(),
                       engine::memberHandler(&Receiver::OnReturn), nullptr, Puzzle(puzzle_key), false);
    switcher->ChangeScene();
    harness().StepFrames(1);
    return Frame();
}

void PuzzleEnvironment::Leave() {
    // Pops only a puzzle scene, so a second call cannot take the place off the stage. This skips
    // the frame's own way out.
    if (PuzzleScene()) engine::Director::shared().popScene();
    harness().StepFrames(1);
}

PuzzleRootLayer* PuzzleEnvironment::Play(const char* puzzle_key) {
    PuzzleRootLayer* frame = Open(puzzle_key);
    if (!frame) return nullptr;
    // The info panel can be dealt with only once the cover has gone, so this wait comes before
    // CloseInfo.
    WaitCover();
    CloseInfo();
    return frame;
}

void PuzzleEnvironment::CloseInfo() {
    // The time is stepped even when there is no frame to tap.
    if (PuzzleRootLayer* frame = Frame()) Tap(frame->info_item());
    harness().StepSeconds(kRollSeconds);
}

bool PuzzleEnvironment::WaitForMasks() {
    return WaitForMaskBuilds(harness());
}

void PuzzleEnvironment::DecideAndReturnToStory(const char* puzzle_key) {
    PuzzleRootLayer* frame = Frame();
    // A failed ASSERT leaves only this method, not the calling test, which goes on unless it
    // checks for the failure itself.
    ASSERT_NE(frame, nullptr) << puzzle_key;
    Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr) << puzzle_key;
    EXPECT_TRUE(frame->result_popup()->success()) << puzzle_key;
    // Closing the result popup leads back to the story; the frame pointer must not be used after
    // this, since its scene may go in the next steps.
    Tap(frame->result_popup()->close_btn());
    harness().StepFrames(3);
    EXPECT_EQ(PuzzleScene(), nullptr) << puzzle_key;
    EXPECT_EQ(static_cast<engine::Node*>(engine::Director::shared().getRunningScene()),
              static_cast<engine::Node*>(place()))
        << puzzle_key;
    // The puzzle is fetched from the data again, so the check reads the stored state and needs
    // nothing from the closed frame.
    UserPuzzle* puzzle = Puzzle(puzzle_key);
    ASSERT_NE(puzzle, nullptr) << puzzle_key;
    EXPECT_TRUE(puzzle->is_cleared()) << puzzle_key;
}

void PuzzleEnvironment::Tap(const engine::Node* node) {
    harness().TapNode(node);
    harness().StepFrames(1);
}

// The reference is to the receiver's own list: it grows with later returns and is valid only while
// the environment lives.
const std::vector<UserAction*>& PuzzleEnvironment::returned() const {
    return receiver_->returned;
}

const std::vector<bool>& PuzzleEnvironment::returned_with_place_running() const {
    return receiver_->place_running;
}

}  // namespace testing_support
