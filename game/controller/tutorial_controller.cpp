/*
 * Gates player input by the current tutorial step and lays the overlay that points at the awaited
 * control. StartTutorial makes a step current; HandleInput tests an input against it and, on a
 * match, PassTutorial records the step, drops the overlay and moves on along the chain.
 * ShowTutorialView looks up the control's picture, position, highlight and input key in the place
 * or puzzle screen, then rebuilds the overlay through ResetView and attaches it to the running
 * scene. The state shared by all of this is tutorial_static_, where null leaves the gate open, and
 * view_, which holds the overlay.
 */
#include "controller/tutorial_controller.h"

#include <cstring>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/static/tutorial_static.h"
#include "model/user/abstract_user_data.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"
#include "utils/table_view.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/entity/popups/puzzle_info_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/tutorial/layer/tutorial_layer.h"

namespace {

const char* const kSourcePath = "controller/tutorial_controller";

// The pictures copied over the place screen's controls.
const char* const kInterviewImage = "main_b(01)_02.png";
const char* const kSearchImage = "main_b(02)_02.png";
const char* const kMovementImage = "main_b(03)_02.png";
const char* const kBagImage = "interview_icon_bag.png";
const char* const kFoldImage = "interview_icon_button.png";
const char* const kNoteImage = "interview_icon_note.png";
const char* const kCollectionImage = "interview_icon_collection.png";

// Exact text equality; an empty or missing key on either side fails.
bool SameKey(const char* a, const char* b) {
    return a && b && *a && *b && StringUtil::isEqual(a, b);
}

bool HasText(const char* text) {
    return text && *text;
}

// The information panel's roll handle above the panel's resting height,
// in pixels of the art.
constexpr float kPuzzleRollHandle = 25;

// Exact zero on both axes stands for "no point given", so a caller cannot ask ShowTutorialView to
// point at the window's very origin.
bool IsOrigin(const engine::Point& point) {
    return point.x == 0 && point.y == 0;
}

// The centre of a node's content in window coordinates, as its parent
// places it.
engine::Point WorldCentre(const engine::Node* node) {
    // A node without a parent is measured as if its position were already in window coordinates.
    const engine::Point at =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    const engine::Point anchor = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    // Moves from the anchor to the middle of the content. A node at (100, 50) with anchor (0, 0)
    // and size 40 x 20 gives (120, 60); with anchor (0.5, 0.5) nothing is added.
    return engine::Point(at.x + (0.5f - anchor.x) * size.width, at.y + (0.5f - anchor.y) * size.height);
}

// The centre of a movement-list cell in window coordinates, where the list
// comes to rest: the list scrolls to the current place as it opens.
engine::Point MovementCellCentre(TableView* table, unsigned int index) {
    // During a scroll the content offset is only a passing value, so the page offset is used
    // instead; the overlay is placed once and would otherwise miss the cell when the list stops.
    const engine::Point offset = table->isMoving() ? table->getPageOffset() : table->getContentOffset();
    engine::Size cell;
    if (TableViewDataSource* source = table->getDataSource()) cell = source->cellSizeForTable(table);
    // Half a cell is added to reach its middle: a 200 x 80 cell adds (100, 40) to the cell's own
    // offset. The sum is in the table's space until the conversion below.
    const engine::Point local =
        offset + table->OffsetFromIndex(index) + engine::Point(cell.width / 2, cell.height / 2);
    return table->convertToWorldSpace(local);
}

}  // namespace

TutorialController::TutorialController() = default;

// Only the pointer to the step is cleared, since the model owns the record. The overlay is
// different: it may still hang on a scene, so it has to be detached as well as released.
TutorialController::~TutorialController() {
    tutorial_static_ = nullptr;
    RemoveTutorialView();
}

void TutorialController::set_view(TutorialLayer* view) {
    view_ = view;
}

// Lists the other conditions a step can carry and requires each to be absent. A condition added to
// IsValideInput belongs here too; otherwise a step combining it with puzzle_close would count as
// waiting for the close alone, and HandleInput would let inputs through ungated outside the
// puzzle.
bool TutorialController::WaitsOnlyForPuzzleClose(const TutorialStatic* step) {
    if (!step || !step->puzzle_close()) return false;
    return !HasText(step->item()) && !HasText(step->place()) && !step->script() && !step->search() &&
           !step->move() && !step->bag() && !step->fold() && !step->note() && !step->collection() &&
           !step->collection_puzzle() && !step->collection_character() && !step->collection_achievement() &&
           !step->collection_close() && !step->puzzle_scroll() && !step->puzzle_hint() &&
           !step->puzzle_pass() && !step->puzzle_confirm() && !step->puzzle_share();
}

void TutorialController::StartTutorial(TutorialStatic* step) {
    if (!step) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Tested before the assignment, so asking for a finished step leaves the current one and its
    // overlay untouched.
    if (DataController::SharedController()->IsCompletedTutorial(step->system_key())) return;
    // Replaces a step that is still current without recording that one as completed, so it can be
    // started again later.
    set_tutorial_static(step);
    if (step->show_view()) ShowTutorialView(nullptr, engine::Point(0, 0));
}

// A pure query that changes no state, so it can be asked before the input is acted on. The key
// matters for items and places only and is ignored for the rest. The conditions are independent: a
// step with both search and bag set accepts either input.
bool TutorialController::IsValideInput(int input, const char* key) const {
    const TutorialStatic* step = tutorial_static_;
    if (!step) return true;
    switch (input) {
        case kPM_TUTORIAL_INPUT_ITEM:
            // A step waiting for item "a" refuses this input with key "b", and also with a null
            // key.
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
        case kPM_TUTORIAL_INPUT_PUZZLE_BACK:
            // Closing the puzzle is what a puzzle-close step waits for;
            // every other step refuses the back button.
            return step->puzzle_close();
        // While a step is current, an input value outside the table is refused.
        default:
            return false;
    }
}

bool TutorialController::HandleInput(int input, const char* key) {
    // A step about the puzzle frame has nothing to gate while no puzzle is
    // open: it waits for the next puzzle to close instead of locking the
    // place screen.
    if (WaitsOnlyForPuzzleClose(tutorial_static_) && input != kPM_TUTORIAL_INPUT_PUZZLE_BACK &&
        SceneController::SharedController()->scene_state() != kPM_SCENE_STATE_PUZZLE)
        return true;
    // The answer is kept in a local because PassTutorial replaces tutorial_static_; asking again
    // afterwards would test the input against the next step.
    const bool valid = IsValideInput(input, key);
    // IsValideInput also answers true when no step is current, and then there is nothing to pass.
    if (valid && tutorial_static_) PassTutorial();
    return valid;
}

void TutorialController::ShowTutorialViewOnInput(int input, const char* key, const char* text,
                                                 const engine::Point& point) {
    // The explicit test for a step is needed because IsValideInput is true without one. Showing
    // the overlay does not pass the step; that takes a later HandleInput.
    if (tutorial_static_ && IsValideInput(input, key)) ShowTutorialView(text, point);
}

void TutorialController::PassTutorial() {
    // The order matters here: the key must be read while the finished step is still current, as
    // LoadNextTutorial overwrites the pointer.
    if (tutorial_static_)
        DataController::SharedController()->AddToCompletedTutorial(tutorial_static_->system_key());
    // Removed before the next step loads, so a following step that does not show its overlay by
    // itself is not left with the bubble of the finished one.
    RemoveTutorialView();
    LoadNextTutorial();
    if (tutorial_static_ && tutorial_static_->show_view()) ShowTutorialView(nullptr, engine::Point(0, 0));
}

void TutorialController::LoadNextTutorial() {
    // A null successor ends the chain, after which IsValideInput lets every input through. Without
    // a current step the pointer simply stays null.
    set_tutorial_static(tutorial_static_ ? tutorial_static_->GetNextTutorial() : nullptr);
}

void TutorialController::ShowTutorialView(const char* text, const engine::Point& point) {
    if (!tutorial_static_) return;
    // Checked before the lookup, which can unfold the top menu's strip as a side effect; a covered
    // screen is left as it is.
    if (IsControlCoveredByPage()) {
        // The bag or the notebook covers the place screen and its menus:
        // the overlay comes back when the page closes.
        RemoveTutorialView();
        return;
    }
    std::string image;
    std::string input_key;
    engine::Point position(0, 0);
    int highlight = kHighlightNone;
    // Runs even when the caller supplies both picture and point, because the highlight and the
    // input key come from nowhere else.
    bool has_target = LoadButtonImageAndPos(image, position, highlight, input_key);
    // A one-character text such as "0" is ignored and the picture found above stays, while "ab"
    // would replace it.
    if (text && std::strlen(text) > 1) image = text;
    // The caller's point wins over the position found above, and it counts as a target even where
    // the lookup found none, as with the collection hub's buttons.
    if (!IsOrigin(point)) {
        position = point;
        has_target = true;
    }
    ResetView(image, position, highlight, input_key, has_target);
    // An extra reference for the rest of the call, so the overlay outlives its removal from the
    // old parent even if view_ were reset meanwhile.
    engine::RefPtr<TutorialLayer> view = view_;
    // The overlay may still hang on an earlier scene or already on this one; detaching it first
    // means it has one parent after addChild. With no running scene it stays detached but is kept
    // in view_.
    if (view->getParent()) view->removeFromParentAndCleanup(true);
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        scene->addChild(view.get(), TutorialLayer::kZOrderOnScene);
}

// Answers true only when a place scene is running with the bag or notebook page as a tagged child
// and the step waits for one of that screen's controls. Steps for the collection hub or the puzzle
// frame are not held back by the page.
bool TutorialController::IsControlCoveredByPage() const {
    const TutorialStatic* step = tutorial_static_;
    if (!step || SceneController::SharedController()->scene_state() == kPM_SCENE_STATE_PUZZLE) return false;
    auto* scene = dynamic_cast<PlaceScene*>(engine::Director::shared().getRunningScene());
    if (!scene || !scene->getChildByTag(place_scene::kBagOrNoteLayer)) return false;
    return HasText(step->item()) || HasText(step->place()) || step->script() || step->search() ||
           step->move() || step->bag() || step->fold() || step->note() || step->collection();
}

void TutorialController::ShowTutorialViewAgain() {
    if (tutorial_static_ && tutorial_static_->show_view()) ShowTutorialView(nullptr, engine::Point(0, 0));
}

void TutorialController::OnPuzzleClosed() {
    // Looks at puzzle_close alone, unlike WaitsOnlyForPuzzleClose, so a step that also names
    // another control passes here too when the puzzle ends.
    if (tutorial_static_ && tutorial_static_->puzzle_close()) PassTutorial();
}

void TutorialController::RemoveTutorialView() {
    // The local reference keeps the overlay alive through its removal, while view_ is emptied
    // first so that code running during the removal already sees no overlay. Calling this with no
    // overlay does nothing.
    engine::RefPtr<TutorialLayer> view = view_;
    view_.reset();
    if (view && view->getParent()) view->removeFromParentAndCleanup(true);
}

void TutorialController::ResetView(const std::string& image, const engine::Point& position, int highlight,
                                   const std::string& input_key, bool has_target) {
    if (!view_) {
        // The adopted pointer takes over the reference that new created. set_view adds its own, so
        // the overlay survives when this local goes out of scope at the end of the block.
        auto view = engine::RefPtr<TutorialLayer>::adopt(new TutorialLayer);
        view->init();
        set_view(view.get());
    }
    view_->Reset(image.c_str(), position, highlight, input_key.c_str(), tutorial_static_, has_target);
}

// The scene state picks the lookup. Both lookups write only the outputs they have a value for, so
// the caller must initialise them first, as ShowTutorialView does with an empty picture, the
// origin and kHighlightNone.
bool TutorialController::LoadButtonImageAndPos(std::string& image, engine::Point& position, int& highlight,
                                               std::string& input_key) {
    if (SceneController::SharedController()->scene_state() == kPM_SCENE_STATE_PUZZLE)
        return LoadButtonImageAndPosForPuzzleScene(image, position, highlight, input_key);
    return LoadButtonImageAndPosForGameScene(image, position, highlight, input_key);
}

// Works in three stages, item, place, then menu control, and a later stage overwrites an earlier
// one. A step with an item and search set therefore ends with the search button's picture,
// position and input key, though IsValideInput still accepts the item as well.
bool TutorialController::LoadButtonImageAndPosForGameScene(std::string& image, engine::Point& position,
                                                           int& highlight, std::string& input_key) {
    const TutorialStatic* step = tutorial_static_;
    if (!step) return false;
    // On another screen (the main menu's collection hub) only a caller's
    // point can place the overlay.
    auto* scene = dynamic_cast<PlaceScene*>(engine::Director::shared().getRunningScene());
    bool found = false;

    // Set apart from the scene test below, so the overlay has its input key even when no place
    // scene is running and only a caller's point can place it.
    if (HasText(step->item())) input_key = kInputTouchItem;
    if (HasText(step->item()) && scene) {
        PlaceBackgroundLayer* background = scene->background_layer();
        // The items are keyed by entity id, which is built from the item kind and the step's
        // system key; the bare system key is not what is looked up.
        engine::Dictionary* items = background ? background->item_dic() : nullptr;
        auto* node = items ? engine::as<engine::Node>(items->objectForKey(
                                 AbstractUserData::GetEntityId(UserItem::kKind, step->item())))
                           : nullptr;
        if (node) {
            position = WorldCentre(node);
            found = true;
        } else {
            // The item is not on this place: nothing to point at.
            PM_FAILED_CHECK(kSourcePath);
        }
    }
    if (HasText(step->place())) {
        input_key = kInputTouchPlace;
        // Drops a target found for the item, so that a movement list not yet on screen does not
        // leave the overlay pointing at that item.
        found = false;
    }
    if (HasText(step->place()) && scene) {
        PlaceBottomMenuLayer* bottom = scene->bottom_menu_layer();
        PlaceManager* manager = scene->game_manager();
        engine::Array* places = manager ? manager->place_list() : nullptr;
        // Stays -1 when no entry matches or there is no list at all; otherwise it is the first
        // match, and it doubles as the cell index in the movement table.
        int index = -1;
        for (std::size_t i = 0; places && i < places->count(); ++i) {
            auto* place = engine::as<UserPlace>(places->objectAtIndex(i));
            if (place && SameKey(place->system_key(), step->place())) {
                index = static_cast<int>(i);
                break;
            }
        }
        TableView* table = bottom ? bottom->movement_table_view() : nullptr;
        if (index < 0) {
            // The episode's list has no such place: no cell to point at.
            PM_FAILED_CHECK(kSourcePath);
        } else if (table && table->isRunning()) {
            position = MovementCellCentre(table, static_cast<unsigned int>(index));
            found = true;
        }
        // Otherwise the list is not shown yet; the bottom menu points the
        // overlay at the cell once the movement mode shows it.
    }

    PlaceBottomMenuLayer* bottom = scene ? scene->bottom_menu_layer() : nullptr;
    PlaceTopMenuLayer* top = scene ? scene->top_menu_layer() : nullptr;
    // A control's own place as its parent holds it; the menus stand at the
    // window's origin.
    const auto point_at = [&](engine::Node* node) {
        // Assigned in both cases, so a missing control also cancels a target found by the item or
        // place stage.
        found = node != nullptr;
        if (node) position = node->getPosition();
    };
    // The shown button, or before any mode was shown the normal one (both
    // stand on the same spot).
    const auto mode_button = [&](engine::MenuItem* shown, PlaceBottomMenuLayer::Tag normal) {
        return shown ? shown : bottom ? bottom->button(normal) : nullptr;
    };
    // The folded strip hides the notebook and collection icons, and a step
    // waiting for one of them refuses the fold button: the strip opens for
    // it.
    const auto unfold = [&]() {
        if (top && DataController::SharedController()->is_fold()) top->FoldButtons(false);
    };
    // The first condition set in this order decides what is pointed at: with search and bag both
    // set, the overlay goes to the search button even though the bag would pass the step too.
    if (step->script()) {
        image = kInterviewImage;
        point_at(mode_button(bottom ? bottom->shown_interview_button() : nullptr,
                             PlaceBottomMenuLayer::kTagInterviewButton));
        highlight = kHighlightModeButton;
        input_key = kInputTouchInterview;
    } else if (step->search()) {
        image = kSearchImage;
        point_at(mode_button(bottom ? bottom->shown_search_button() : nullptr,
                             PlaceBottomMenuLayer::kTagSearchButton));
        highlight = kHighlightModeButton;
        input_key = kInputTouchSearch;
    } else if (step->move()) {
        image = kMovementImage;
        point_at(mode_button(bottom ? bottom->shown_movement_button() : nullptr,
                             PlaceBottomMenuLayer::kTagMovementButton));
        highlight = kHighlightModeButton;
        input_key = kInputTouchMove;
    } else if (step->bag()) {
        image = kBagImage;
        point_at(top ? top->icon_bag() : nullptr);
        highlight = kHighlightBag;
        input_key = kInputTouchBag;
    } else if (step->fold()) {
        image = kFoldImage;
        point_at(top ? top->icon_fold_button() : nullptr);
        highlight = kHighlightFold;
        input_key = kInputTouchFold;
    } else if (step->note()) {
        // Done before the icon's position is read, so the overlay points into a strip that is
        // open.
        unfold();
        image = kNoteImage;
        point_at(top ? top->icon_note() : nullptr);
        // No highlight is set for the notebook, so the caller's kHighlightNone stands.
        input_key = kInputTouchNote;
    } else if (step->collection()) {
        unfold();
        image = kCollectionImage;
        point_at(top ? top->icon_collection() : nullptr);
        highlight = kHighlightCollection;
        input_key = kInputTouchCollection;
    } else if (step->collection_puzzle()) {
        // The hub's buttons: the hub gives their places when it shows.
        highlight = kHighlightCollectionHub;
        // The hub branches leave found alone: without an item or place target it remains false,
        // and the overlay gets its target from the point passed to ShowTutorialView.
        input_key = kInputTouchCollectionPuzzle;
    } else if (step->collection_character()) {
        highlight = kHighlightCollectionHub;
        input_key = kInputTouchCollectionCharacter;
    } else if (step->collection_achievement()) {
        highlight = kHighlightCollectionHub;
        input_key = kInputTouchCollectionAchieve;
    }
    return found;
}

// The picture parameter is unnamed because it is never filled here; in the puzzle frame a picture
// comes only from the caller's text. As on the place screen, the first matching condition decides.
// The highlight and input key are set even when the control is missing, so a false result still
// leaves a usable overlay.
bool TutorialController::LoadButtonImageAndPosForPuzzleScene(std::string&, engine::Point& position,
                                                             int& highlight, std::string& input_key) {
    const TutorialStatic* step = tutorial_static_;
    if (!step) return false;
    auto* scene = dynamic_cast<APuzzleScene*>(engine::Director::shared().getRunningScene());
    // If the running scene is not a puzzle scene, root is null and each branch below falls through
    // to "not found".
    PuzzleRootLayer* root = scene ? scene->RootLayer() : nullptr;
    const float width = engine::Director::shared().getWinSize().width;
    // A control the frame has not made (a puzzle kind without it): the
    // step shows without pointing.
    const auto point_at = [&](engine::Node* node) {
        if (!node) return false;
        // These controls sit inside nested layers, so their positions are converted to window
        // coordinates and centred.
        position = WorldCentre(node);
        return true;
    };
    bool found = false;
    if (step->puzzle_scroll()) {
        highlight = kHighlightPuzzleRoll;
        input_key = kInputTouchPuzzleScroll;
        if (PuzzleInfoPopup* info = root ? root->info_popup() : nullptr) {
            // The roll's handle, a little above where the panel rests.
            const float scale = engine::Director::shared().getContentScaleFactor();
            // The handle height is in art pixels and is divided by the content scale: at scale 2
            // it is 12.5 points, so a panel resting at y = 100 gives 112.5.
            position = engine::Point(width / 2, info->default_position().y + kPuzzleRollHandle / scale);
            found = true;
        }
    } else if (step->puzzle_hint()) {
        highlight = kHighlightPuzzleButton;
        input_key = kInputTouchPuzzleHint;
        found = point_at(root ? root->hint_item() : nullptr);
    } else if (step->puzzle_pass()) {
        highlight = kHighlightPuzzleButton;
        input_key = kInputTouchPuzzlePass;
        found = point_at(root ? root->solution_item() : nullptr);
    } else if (step->puzzle_confirm()) {
        highlight = kHighlightPuzzleButton;
        input_key = kInputTouchPuzzleConfirm;
        found = point_at(root ? root->decision_item() : nullptr);
    } else if (step->puzzle_share()) {
        highlight = kHighlightPuzzleButton;
        input_key = kInputTouchPuzzleShare;
        PuzzleResultPopup* result = root ? root->result_popup() : nullptr;
        engine::MenuItemSprite* share = result ? result->share_btn_sprite() : nullptr;
        if (share && result->lower_layer()) {
            // Centred across the window at the button's height.
            const engine::Point at = result->lower_layer()->convertToWorldSpace(share->getPosition());
            // Only the height comes from the button: at y = 60 with anchor 0 and height 40 the
            // overlay points at y = 80.
            position = engine::Point(
                width / 2, at.y + (0.5f - share->getAnchorPoint().y) * share->getContentSize().height);
            found = true;
        }
    } else if (step->puzzle_close()) {
        // Only the input key is set; with found still false, the overlay for closing the puzzle
        // shows without a target.
        input_key = kInputTouchPuzzleClose;
    }
    return found;
}
