#include "controller/tutorial_controller.h"

#include "controller/data_controller.h"
#include "engine/platform/Platform.h"
#include "model/static/tutorial_static.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "controller/tutorial_controller";

// Exact text equality; an empty or missing key on either side fails.
bool SameKey(const char* a, const char* b) {
    return a && b && *a && *b && StringUtil::isEqual(a, b);
}

}  // namespace

TutorialController::~TutorialController() {
    tutorial_static_ = nullptr;
}

void TutorialController::StartTutorial(TutorialStatic* step) {
    if (!step) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (DataController::SharedController()->IsCompletedTutorial(step->system_key())) return;
    set_tutorial_static(step);
    if (step->show_view()) ShowTutorialView(nullptr, engine::Point(0, 0));
}

bool TutorialController::IsValideInput(int input, const char* key) const {
    const TutorialStatic* step = tutorial_static_;
    if (!step) return true;
    switch (input) {
        case kPM_TUTORIAL_INPUT_ITEM:
            return SameKey(step->item(), key);
        case kPM_TUTORIAL_INPUT_PLACE:
            return SameKey(step->place(), key);
        case kPM_TUTORIAL_INPUT_INTERVIEW:
            return step->script();
        case kPM_TUTORIAL_INPUT_SEARCH:
            return step->search();
        case kPM_TUTORIAL_INPUT_MOVEMENT:
            return step->move();
        case kPM_TUTORIAL_INPUT_BAG:
            return step->bag();
        case kPM_TUTORIAL_INPUT_FOLD:
            return step->fold();
        case kPM_TUTORIAL_INPUT_NOTE:
            return step->note();
        case kPM_TUTORIAL_INPUT_COLLECTION:
            return step->collection();
        case kPM_TUTORIAL_INPUT_COLLECTION_PUZZLE:
            return step->collection_puzzle();
        case kPM_TUTORIAL_INPUT_COLLECTION_CHARACTER:
            return step->collection_character();
        case kPM_TUTORIAL_INPUT_COLLECTION_ACHIEVEMENT:
            return step->collection_achievement();
        case kPM_TUTORIAL_INPUT_COLLECTION_CLOSE:
            return step->collection_close();
        case kPM_TUTORIAL_INPUT_PUZZLE_SCROLL:
            return step->puzzle_scroll();
        case kPM_TUTORIAL_INPUT_PUZZLE_HINT:
            return step->puzzle_hint();
        case kPM_TUTORIAL_INPUT_PUZZLE_PASS:
            return step->puzzle_pass();
        case kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM:
            return step->puzzle_confirm();
        case kPM_TUTORIAL_INPUT_PUZZLE_SHARE:
            return step->puzzle_share();
        default:
            // The puzzle back button and anything unknown never pass a step.
            return false;
    }
}

bool TutorialController::HandleInput(int input, const char* key) {
    const bool valid = IsValideInput(input, key);
    if (valid && tutorial_static_) PassTutorial();
    return valid;
}

void TutorialController::ShowTutorialViewOnInput(int input, const char* key, const char* text,
                                                 const engine::Point& point) {
    if (tutorial_static_ && IsValideInput(input, key)) ShowTutorialView(text, point);
}

void TutorialController::PassTutorial() {
    if (tutorial_static_)
        DataController::SharedController()->AddToCompletedTutorial(tutorial_static_->system_key());
    RemoveTutorialView();
    LoadNextTutorial();
    if (tutorial_static_ && tutorial_static_->show_view()) ShowTutorialView(nullptr, engine::Point(0, 0));
}

void TutorialController::LoadNextTutorial() {
    set_tutorial_static(tutorial_static_ ? tutorial_static_->GetNextTutorial() : nullptr);
}

void TutorialController::ShowTutorialView(const char*, const engine::Point&) {
    if (!tutorial_static_) return;
    // The tutorial overlay's screen work builds the overlay here: the
    // awaited control's picture, position and highlight from the place
    // screen or the puzzle frame, laid on the running scene above its
    // popups. The gate above works without it.
    engine::log("tutorial step %s waits for its overlay", tutorial_static_->system_key());
}

void TutorialController::RemoveTutorialView() {
    // The overlay's screen work takes the overlay off the scene here.
}
