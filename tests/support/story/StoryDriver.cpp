/*
 * Plays a story episode in tests by doing the work of the place screen itself, with no views. A
 * player input is checked against the tutorial gate, and those that move the story leave work in
 * pending_ or pending_interview_, which PlayOn drains one Step at a time; each handler leaves the
 * next action there in turn. The work runs out when an action has no successor, and then the story
 * waits for the next input. Every point where the player would be waiting calls Interrupted, which
 * may reload the game and rebuild the pending work, so a handler has to return at once when it
 * reports true. What was presented gathers in transcript_, shown_ and banners_, which outlive the
 * restarts.
 */
#include "support/story/StoryDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/event_action_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game_application.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/question_static.h"
#include "model/static/script_static.h"
#include "model/user/User.h"
#include "model/user/user_action.h"
#include "model/user/user_character.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"
#include "utils/velto_notificator.h"

namespace testing_support {

namespace {

// Seconds of one tick. RunFrames adds it to clock_, which ResetScenes leaves alone, so the
// director's time goes on rising across restarts.
constexpr double kFrame = 1.0 / 60;
// The scene switcher's callback comes on the second tick after the return.
constexpr int kReturnFrames = 4;
// A walkthrough that has not reached its input after this many steps loops.
constexpr int kMaxSteps = 400;

// A null on either side is no match, so two missing keys do not count as the same key.
bool SameText(const char* a, const char* b) {
    return a && b && StringUtil::isEqual(a, b);
}

// A std::string must not be built from a null pointer, so a missing key becomes an empty one here.
std::string Text(const char* text) {
    return text ? text : "";
}

// Writes the tree depth first, with dictionary keys sorted and array order kept, so that two saves
// differing only in key order give the same text. A dictionary with b = 2 and a = an array holding
// 1 comes out as {"a":[1],"b":2}. Strings are written without escapes: the result is for
// comparing, not for parsing again.
void Canonical(engine::Ref* value, std::ostringstream& out) {
    if (auto* dic = engine::as<engine::Dictionary>(value)) {
        std::vector<std::string> keys = dic->allKeys();
        std::sort(keys.begin(), keys.end());
        out << '{';
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i) out << ',';
            out << '"' << keys[i] << "\":";
            Canonical(dic->objectForKey(keys[i]), out);
        }
        out << '}';
    } else if (auto* array = engine::as<engine::Array>(value)) {
        out << '[';
        for (std::size_t i = 0; i < array->count(); ++i) {
            if (i) out << ',';
            Canonical(array->objectAtIndex(i), out);
        }
        out << ']';
    } else if (auto* text = engine::as<engine::String>(value)) {
        out << '"' << text->str() << '"';
    } else if (auto* integer = engine::as<engine::Integer>(value)) {
        out << integer->getValue();
    } else if (auto* real = engine::as<engine::Double>(value)) {
        out << real->getValue();
    } else {
        // Taken for a null pointer, which is what CanonicalJson passes for empty text, and for
        // value types not tested above.
        out << "null";
    }
}

}  // namespace

std::string CanonicalJson(const std::string& text) {
    engine::Ref* tree = text.empty() ? nullptr : JsonParser::parseToObject(text.c_str(), text.size());
    std::ostringstream out;
    Canonical(tree, out);
    return out.str();
}

// The environment is held by reference and has to outlive the driver. Building a driver also
// resets the shared director, so scenes set up before it are not kept.
StoryDriver::StoryDriver(StoryEnvironment& environment, bool restarts)
    : environment_(environment), restarts_enabled_(restarts) {
    ResetScenes();
}

StoryDriver::~StoryDriver() = default;

// Replaces what was planned for this question before. AskQuestion takes the answers from the
// front: with {2, 0} the first asking picks 2, the second 0, and later ones search for the right
// answer.
void StoryDriver::SetAnswers(const char* question_key, std::vector<unsigned int> answers) {
    answers_[question_key] = std::deque<unsigned int>(answers.begin(), answers.end());
}

// Unlike a planned answer, a play is not used up: it holds for each trip to this puzzle until it
// is set again.
void StoryDriver::SetPuzzlePlay(const char* puzzle_key, PuzzlePlay play) {
    puzzles_[puzzle_key] = play;
}

// Finds the episode by its id in the loaded data on each call, so the result is current after a
// restart too. An episode that is not found counts as not complete.
bool StoryDriver::episode_complete() const {
    auto* episode = engine::as<UserEpisode>(
        data()->model()->FindUserDataByParentKeyByEntityId(UserEpisode::kKind, episode_id_.c_str()));
    return episode && episode->is_complete();
}

// ---- the process around the place screen

void StoryDriver::ResetScenes() {
    engine::Director& director = engine::Director::shared();
    director.reset();
    // Stands for the place screen: the scene the puzzle trips return to.
    base_scene_ = engine::Scene::create();
    // The tick that follows runs with the new scene before a trip can push another over it.
    director.runWithScene(base_scene_.get());
    RunFrames(1);
}

void StoryDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_ += kFrame;
        engine::Director::shared().mainLoop(clock_);
    }
}

std::string StoryDriver::CanonicalSave() const {
    return CanonicalJson(environment_.ReadSaveFile());
}

// Moves the queued banners into banners_. The notificator then gets a fresh array and no current
// banner, so a second call does not collect the same ones again.
void StoryDriver::CollectBanners() {
    VeltoNotificator* banner = VeltoNotificator::SharedNotificator();
    engine::Array* queue = banner->cached_notifications();
    for (engine::Ref* element : *queue) {
        auto* data = engine::as<VeltoNotificatorData>(element);
        if (data) banners_.push_back(data->image() + " " + data->message());
    }
    // adopt takes over the reference that new gave, and the temporary lets it go at the end of the
    // statement; the notificator has to hold its own.
    banner->set_cached_notifications(engine::RefPtr<engine::Array>::adopt(new engine::Array).get());
    banner->set_current_notification(nullptr);
}

// After true, Resume has already put the story's next work into the members. A caller that went on
// would overwrite it with an action from before the reload.
bool StoryDriver::Interrupted() {
    if (!restarts_enabled_ || episode_id_.empty()) return false;
    // The game waits for the player here: it may go to the background,
    // which saves, and the process may end there.
    GameApplication application;
    // The save is read only after this call, since going to the background is what writes it.
    application.applicationDidEnterBackground();
    const std::string save = CanonicalSave();
    // Nothing new was written since the last load: ending the process here
    // would only replay the same wait.
    if (save == last_loaded_save_) {
        // The process lives on, so the move to the background is paired with a return.
        application.applicationWillEnterForeground();
        return false;
    }
    // The queue has to be read before the restart, which destroys the game's services.
    CollectBanners();
    environment_.Restart();
    ++restarts_;
    // Remembering this save is what ends the repetition: when the replay reaches the same wait and
    // has written nothing new, the texts are equal and the story goes past it.
    last_loaded_save_ = save;
    Resume();
    return true;
}

// Rebuilds the driver's state from the loaded data alone. The members cleared first may still hold
// actions from before the reload, which must not be played.
void StoryDriver::Resume() {
    ResetScenes();
    pending_.reset();
    deferred_entry_.reset();
    pending_interview_ = false;
    mode_ = Mode::kNone;
    // The episode list's continue, past its first-mission rule: the
    // episode continues from its current action.
    data()->ContinueEpisode(episode_id_.c_str());
    UserEpisode* episode = data()->GetCurEpisode();
    // With nothing left pending, PlayOn comes to rest here.
    if (!episode || episode->is_complete()) return;
    // There may be no current action, for instance after a dialogue that ended its chain. The
    // current place is then entered again, and if that gives no action either, EnterPlace turns to
    // interview mode.
    engine::RefPtr<UserAction> action(episode->GetCurAction());
    if (!action)
        if (UserPlace* place = episode->GetCurUserPlace())
            action = data()->MoveToPlace(place->entity_id(), false);
    EnterPlace(action.get());
}

void StoryDriver::PlayOn() {
    // Counted outside the loop, so the limit covers the whole call, replays after restarts
    // included.
    int steps = 0;
    for (;;) {
        // The chain in hand goes first, and a deferred entry action is taken only when it has
        // ended. The outer loop comes round again when the wait at the end caused a restart,
        // because Resume may have left new work.
        while (pending_ || pending_interview_ || deferred_entry_) {
            if (++steps > kMaxSteps) {
                ADD_FAILURE() << "the story does not come to rest";
                return;
            }
            // The chain that came with a move has ended: the new place's
            // own entry action comes next.
            if (!pending_ && !pending_interview_) {
                pending_ = deferred_entry_;
                deferred_entry_.reset();
                continue;
            }
            Step();
        }
        // Waiting for the next input; a restart resumes the story.
        if (!Interrupted()) return;
    }
}

// A pending interview goes before a pending action.
void StoryDriver::Step() {
    if (pending_interview_) {
        pending_interview_ = false;
        PlayDialogue(nullptr);
        return;
    }
    engine::RefPtr<UserAction> action = pending_;
    // Cleared before the action is handled, so that a handler which returns early leaves the story
    // at rest, and one that was interrupted leaves what Resume set. The local reference keeps the
    // action alive meanwhile.
    pending_.reset();
    HandleAction(action.get());
}

// ---- the place screen

void StoryDriver::EnterPlace(UserAction* action) {
    mode_ = Mode::kNone;
    if (!action) {
        // Interview mode: the place's pending dialogue, if any.
        mode_ = Mode::kInterview;
        pending_interview_ = true;
        PMAudioEngine::SharedObject()->PlayPlaceBaseSound();
        return;
    }
    // Recorded at once, so that a restart before the action is handled continues from it.
    data()->GetCurEpisode()->set_cur_action(action->entity_id(), true);
    if (action->GetType() == kPM_ACTION_DIALOGUE)
        mode_ = Mode::kInterview;
    else if (action->GetType() == kPM_ACTION_PLAY_MUSIC)
        mode_ = Mode::kSearch;
    pending_ = action;
}

// A null next ends the chain. An action followed by itself is reported but still made pending, and
// kMaxSteps then stops the walk if it keeps repeating.
void StoryDriver::SetPending(UserAction* handled, UserAction* next) {
    if (next && SameText(next->system_key(), handled->system_key()))
        ADD_FAILURE() << "action " << Text(handled->system_key()) << " is followed by itself";
    pending_ = next;
}

UserAction* StoryDriver::Execute(UserAction* action) {
    return data()->ExcuteActionByUserAction(action);
}

// Actions with a course of their own are passed on and set the pending work themselves. The others
// only name a popup, if they have one, and share the wait and the execution at the end.
void StoryDriver::HandleAction(UserAction* action) {
    if (!action) {
        // The mode hint asks for the dialogue events left.
        data()->GetRemainUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_DIALOGUE);
        return;
    }
    // Holds the action while it is executed, whatever the model does with its own references.
    engine::RefPtr<UserAction> keep(action);
    // Recorded before anything is shown, so a save made while a popup waits leads Resume back to
    // this same action.
    data()->GetCurEpisode()->set_cur_action(action->entity_id(), true);
    const std::string target = Text(action->GetTargetKey());
    std::string popup;
    switch (action->GetType()) {
        case kPM_ACTION_PUZZLE:
            TripToPuzzle(action);
            return;
        case kPM_ACTION_DIALOGUE:
            mode_ = Mode::kInterview;
            PlayDialogue(action);
            return;
        case kPM_ACTION_QUESTION:
            AskQuestion(action);
            return;
        case kPM_ACTION_MOVE_TO_PLACE:
            MoveToPlaceOf(action);
            return;
        case kPM_ACTION_ARTICLE:
            popup = "article:" + target;
            break;
        case kPM_ACTION_TAKE_NOTE: {
            // Executed before the notebook opens; closing it goes on.
            engine::RefPtr<UserAction> next(Execute(action));
            shown_.push_back("notebook:" + target);
            if (Interrupted()) return;
            SetPending(action, next.get());
            return;
        }
        case kPM_ACTION_ACQUIRE_ITEM:
            // Only a target value of exactly 1 shows the item; with another value the action is
            // executed without a popup.
            if (action->GetTargetValue() == 1) popup = "item:" + target;
            break;
        case kPM_ACTION_UNLOCK_PLACE:
            popup = "unlock:" + target;
            break;
        case kPM_ACTION_REVEAL_ITEM:
            popup = "reveal:" + target + "_thumb.png";
            break;
        case kPM_ACTION_SHOW_PROLOGUE:
            popup = "prologue:" + target;
            break;
        default:
            break;
    }
    if (!popup.empty()) {
        // Noted before the wait and executed after it. A restart at the wait therefore finds the
        // action not yet done, and the popup appears in shown_ a second time.
        shown_.push_back(popup);
        // The popup waits for its button.
        if (Interrupted()) return;
    }
    SetPending(action, Execute(action));
}

// With an action given, plays that dialogue. With null, as in interview mode, it first looks for
// the dialogue open at the current place.
void StoryDriver::PlayDialogue(UserAction* given) {
    engine::RefPtr<UserAction> action(given);
    UserEpisode* episode = data()->GetCurEpisode();
    if (!action) {
        // The place's dialogue event: the last open one of this place.
        UserPlace* place = data()->GetCurUserPlace();
        // The loop does not stop at a match, so a later event of the same place replaces an
        // earlier one.
        for (engine::Ref* element : *data()->GetRemainUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_DIALOGUE)) {
            auto* event = engine::as<UserEvent>(element);
            if (place && SameText(event->GetSourceKey(), place->system_key())) action = event->GetAction();
        }
    }
    // An event may begin with a music action. It is executed here and what follows it is taken as
    // the dialogue; just one is passed over, so a second music action ends in the failure below.
    if (action && (action->GetType() == kPM_ACTION_PLAY_MUSIC || action->GetType() == kPM_ACTION_STOP_MUSIC))
        action = data()->event_action_controller()->ExcuteActionByUserAction(action.get());
    // No open dialogue: the place's default script is only noted, nothing becomes pending and the
    // story rests.
    if (!action) {
        UserPlace* place = data()->GetCurUserPlace();
        shown_.push_back("default:" + Text(place ? place->cur_script_key() : nullptr));
        return;
    }
    if (action->GetType() != kPM_ACTION_DIALOGUE) {
        ADD_FAILURE() << "dialogue started with action " << Text(action->system_key());
        return;
    }
    episode->set_cur_action(action->entity_id(), true);
    // Fetched and held before the event is completed, as it is needed only after the last line.
    engine::RefPtr<UserAction> next(action->GetNextAction());
    auto* line = engine::as<ScriptStatic>(
        data()->model()->FindStaticDataBySystemKey("scripts", action->GetTargetKey()));
    if (!line) {
        ADD_FAILURE() << "dialogue " << Text(action->system_key()) << " has no first line";
        return;
    }
    User* user = data()->model()->user();
    for (; line; line = line->GetNextScript()) {
        transcript_.push_back(Text(line->system_key()));
        if (line->hidden()) data()->AddToHiddenScript(line->system_key());
        UserCharacter* shown_character = nullptr;
        if (line->showing() && *line->showing()) {
            shown_character = engine::as<UserCharacter>(line->FindShowingCharacter());
            // A character not found among the user's is loaded and its id added to the user, which
            // happens at its first showing.
            if (!shown_character) {
                shown_character = engine::as<UserCharacter>(line->LoadShowingCharacter());
                if (shown_character) user->AddCharacterEntityId(shown_character->entity_id());
            }
        }
        if (line->character() && *line->character()) line->GetTalkingCharacter();
        if (shown_character) shown_character->AddImageNo(line->image_no());
        if (line->sound() && *line->sound()) PMAudioEngine::SharedObject()->PlayEffect(line->sound());
        if (line->vibration()) PMAudioEngine::SharedObject()->Vibrate();
        // The line waits for "next"; a new character's popup comes first.
        if (Interrupted()) return;
        if (line->new_effect()) shown_.push_back("new_character:" + Text(line->showing()));
    }
    // Done only after the last line, so a restart in the middle leaves the event open and the
    // dialogue is played again.
    data()->CompleteEventByAction(action.get());
    // If no action follows, none stays current, and a later Resume enters the place instead of
    // repeating this dialogue.
    episode->set_cur_action(nullptr, true);
    SetPending(action.get(), next.get());
}

void StoryDriver::AskQuestion(UserAction* action) {
    const std::string key = Text(action->GetTargetKey());
    auto* question =
        engine::as<QuestionStatic>(data()->model()->FindStaticDataBySystemKey("questions", key.c_str()));
    // A missing question, or one without selections, counts as 0 answers and so fails the check
    // below as well.
    const std::size_t answers = question && question->selections() ? question->selections()->count() : 0;
    if (answers != 2 && answers != 3) {
        ADD_FAILURE() << "question " << key << " has " << answers << " answers";
        return;
    }
    // The choice popup waits for the player.
    if (Interrupted()) return;
    unsigned int index = 0;
    std::deque<unsigned int>& planned = answers_[key];
    // A planned answer is taken only after the wait, so a restart at the popup does not use one
    // up. Without a plan the search starts at 0: if only answer 2 of three is right, index goes 0,
    // 1, 2 and stops.
    if (!planned.empty()) {
        index = planned.front();
        planned.pop_front();
    } else {
        while (index < answers && !question->IsCorrectByIndex(index)) ++index;
    }
    shown_.push_back("question:" + key + ":" + std::to_string(index));
    SetPending(action, data()->SelectQuestion(action, index));
}

// Makes the whole trip within one step: into the puzzle scene, the play as changes to the puzzle's
// data, and back. The first InitData names OnPuzzleReturn as the receiver of the next action,
// which arrives while the frames after the return are run.
void StoryDriver::TripToPuzzle(UserAction* action) {
    SceneController* switcher = SceneController::SharedController();
    switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, this,
                       engine::memberHandler(&StoryDriver::OnPuzzleReturn), action, nullptr, false);
    // The puzzle scene is pushed; the play below stands for the frame's.
    switcher->ChangeScene();
    RunFrames(1);

    UserPuzzle* puzzle = switcher->trip_puzzle();
    if (!puzzle) {
        ADD_FAILURE() << "puzzle action " << Text(action->system_key()) << " has no puzzle";
        return;
    }
    // The play: the player may leave the game meanwhile.
    if (Interrupted()) return;
    // A puzzle without a planned play gets the defaults of PuzzlePlay: score 10, nothing bought,
    // not shared, not given up.
    const PuzzlePlay play = puzzles_[Text(puzzle->system_key())];
    shown_.push_back(std::string(play.give_up ? "gave_up:" : "puzzle:") + Text(puzzle->system_key()));
    // The frame pays and writes the file for a hint and a shown answer; one
    // bought before costs nothing.
    if (play.buy_hint && !puzzle->is_buy_hint() &&
        data()->DecreaseCash(static_cast<unsigned int>(puzzle->GetHintCoin()))) {
        // Reached only if the hint was not bought before and the cash was really taken.
        // DecreaseCash stands last in the condition, so nothing is paid for a hint already owned.
        puzzle->set_is_buy_hint(true, true);
        data()->Save();
    }
    if (play.buy_answer && !puzzle->is_buy_solution() &&
        data()->DecreaseCash(static_cast<unsigned int>(puzzle->GetSolveCoin()))) {
        // The same order as for the hint: first the check for an earlier purchase, then the
        // payment, then the flag and the save.
        puzzle->set_is_buy_solution(true, true);
        data()->Save();
    }
    // Stored for a give-up too, so a play that gives up should bring the score it is meant to
    // leave.
    puzzle->set_score(play.score, true);
    // The result popup's share sets the flag before the post goes out.
    if (play.share && !play.give_up) puzzle->set_is_share_puzzle(true, true);

    // Emptied before the return, so that an action found here afterwards can only have come from
    // this trip.
    puzzle_next_.reset();
    switcher->InitData(kPM_SCENE_STATE_GAME, play.give_up, nullptr, nullptr, nullptr, nullptr, false);
    switcher->ChangeScene();
    // Four ticks leave two to spare after the one that brings the callback.
    RunFrames(kReturnFrames);
    // If the callback brought null, or did not come, the chain ends here.
    SetPending(action, puzzle_next_.get());
    puzzle_next_.reset();
}

// Called from inside a director tick, so it only stores the action. TripToPuzzle takes it up once
// the ticks are over, and the story is not played on from within the callback.
void StoryDriver::OnPuzzleReturn(UserAction* next) {
    EXPECT_EQ(engine::Director::shared().getRunningScene(), base_scene_.get())
        << "the next action arrived before the place screen runs again";
    puzzle_next_ = next;
}

// Executes the move, then the steps after it that need no screen, and arrives with the first one
// that does. For a move followed by A, B and C, where only C needs a screen, A and B are executed
// here and C is handed to ArriveAt.
void StoryDriver::MoveToPlaceOf(UserAction* move) {
    engine::RefPtr<UserAction> keep(move);
    const std::string target = Text(move->GetTargetKey());
    engine::RefPtr<UserAction> next(Execute(move));
    // What follows the move and needs no screen runs on the old screen, to
    // the end of what it does at once; the first step that needs a screen
    // is the new place screen's, which handles it before its own entry.
    while (next && EventActionController::RunsWithoutScreen(next.get())) {
        data()->GetCurEpisode()->set_cur_action(next->entity_id(), true);
        next = Execute(next.get());
    }
    // The action names its target by system key while ArriveAt works with entity ids, so the place
    // is looked up first.
    auto* place = engine::as<UserPlace>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, target.c_str()));
    if (!place) {
        ADD_FAILURE() << "move to a missing place " << target;
        return;
    }
    shown_.push_back("move:" + target);
    ArriveAt(place->entity_id(), next.get());
}

// Moves the data to the place and sets the first work there. On an interruption both local actions
// are dropped, since Resume has already chosen where to go on.
void StoryDriver::ArriveAt(const char* place_entity_id, UserAction* chain_next) {
    const std::string id = Text(place_entity_id);
    engine::RefPtr<UserAction> next(chain_next);
    engine::RefPtr<UserAction> action(data()->MoveToPlace(id.c_str(), false));
    // The new place screen's curtain runs before it takes the action.
    if (Interrupted()) return;
    if (next) {
        // May be null when the place has no entry action. The story then rests after the chain,
        // whereas an arrival with neither a chain nor an entry action opens interview mode.
        deferred_entry_ = action;
        EnterPlace(next.get());
    } else {
        EnterPlace(action.get());
    }
}

// ---- the player's inputs

void StoryDriver::NewGame(const char* episode_key) {
    // Has to be set before the first wait: Interrupted never restarts while the id is empty, and
    // Resume continues the episode by it.
    episode_id_ = StoryEnvironment::IdOf(UserEpisode::kKind, episode_key);
    data()->ReStartEpisode(episode_id_.c_str());
    UserPlace* place = data()->GetCurUserPlace();
    ASSERT_NE(place, nullptr);
    ArriveAt(place->entity_id());
    PlayOn();
}

void StoryDriver::PressInterview() {
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_INTERVIEW));
    mode_ = Mode::kInterview;
    // Makes the next step call PlayDialogue without an action, so it looks for the place's open
    // dialogue itself.
    pending_interview_ = true;
    PlayOn();
}

// Only the mode changes. Nothing becomes pending, so there is no PlayOn and no point for a
// restart.
void StoryDriver::PressSearch() {
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_SEARCH));
    mode_ = Mode::kSearch;
}

// An item can be touched only outside interview mode, when the current item list has it and when
// the tutorial lets it through; each check ends the call if it fails.
void StoryDriver::TouchItem(const char* item_key) {
    ASSERT_NE(mode_, Mode::kInterview) << "items are covered in interview mode";
    const std::string id = StoryEnvironment::IdOf(UserItem::kKind, item_key);
    bool on_place = false;
    for (engine::Ref* element : *data()->GetItemList())
        on_place = on_place || SameText(engine::as<UserItem>(element)->entity_id(), id.c_str());
    ASSERT_TRUE(on_place) << item_key << " is not on the place";
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, item_key));
    // Even when the touch gives no action, PlayOn still passes the wait for the next input, where
    // a restart may come.
    pending_ = data()->TouchItem(id.c_str());
    PlayOn();
}

// The tutorial gate is asked twice, for opening the movement list and for the place in it, with
// the lock checked between them.
void StoryDriver::MoveTo(const char* place_key) {
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_MOVEMENT));
    mode_ = Mode::kMovement;
    const std::string id = StoryEnvironment::IdOf(UserPlace::kKind, place_key);
    auto* place = engine::as<UserPlace>(
        data()->model()->FindUserDataByParentKeyByEntityId(UserPlace::kKind, id.c_str()));
    ASSERT_NE(place, nullptr);
    ASSERT_FALSE(place->is_locked()) << place_key << " is locked";
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_PLACE, place_key));
    // The confirmation's yes: a touch event of the place runs instead of
    // the move.
    engine::RefPtr<UserAction> action(data()->TouchPlace(id.c_str()));
    // With a touch event the player stays at the old place unless the event's own chain moves on.
    if (action) {
        pending_ = action;
    } else {
        PMAudioEngine::SharedObject()->PlayWalking();
        ArriveAt(id.c_str());
    }
    PlayOn();
}

// The gate is tested with EXPECT because ASSERT needs a function that returns void; the item is
// tried even after a failed gate. Only the code for a found event plays on, and the other codes
// leave the pending work as it was.
DataController::useItemType StoryDriver::UseItem(const char* item_key) {
    EXPECT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_BAG));
    const std::string id = StoryEnvironment::IdOf(UserItem::kKind, item_key);
    DataController::useItemType code = DataController::kUseItemNoEvent;
    engine::RefPtr<UserAction> action(data()->UseItem(&code, id.c_str()));
    if (code == DataController::kUseItemFound) {
        pending_ = action;
        PlayOn();
    }
    return code;
}

void StoryDriver::PressFold() {
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_FOLD));
}

void StoryDriver::OpenNotebook() {
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_NOTE));
}

void StoryDriver::OpenCollection() {
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_COLLECTION));
}

void StoryDriver::PressCollectionHub(int input) {
    // The range is checked before the gate, so an input that is not one of the hub's is reported
    // as such.
    ASSERT_GE(input, kPM_TUTORIAL_INPUT_COLLECTION_PUZZLE);
    ASSERT_LE(input, kPM_TUTORIAL_INPUT_COLLECTION_CLOSE);
    ASSERT_TRUE(TutorialController::SharedController()->HandleInput(input));
}

// ---- the screens after the episode

void StoryDriver::ReadNewspaper() {
    unsigned int complete = 0, cleared_once = 0;
    data()->GetClearedEpisodeNum(complete, cleared_once);
    User* user = data()->model()->user();
    // Only a count above the stored one goes on: with 1 stored and 2 cleared, 2 is stored and the
    // achievement notified, and reading again then does nothing.
    if (static_cast<unsigned int>(user->played_episode()) >= cleared_once) return;
    user->set_played_episode(static_cast<int>(cleared_once), true);
    data()->NotifyAchievement(3, cleared_once);
}

void StoryDriver::OpenAchievementBoard() {
    DataController* game = data();
    // The order of these counts is that of the category numbers: entry 0 belongs to acvm_1, entry
    // 2 (the played episodes) to acvm_3. A changed order would store grades under the wrong keys.
    const unsigned int counts[] = {game->GetPerfectPuzzleNum(), game->GetFindHiddenPuzzleNum(),
                                   game->GetPlayedEpisodeNum(), game->GetPerfectQuestionNum(),
                                   game->GetUseHintNum(),       game->GetFindHiddenScriptNum(),
                                   game->GetUsePassNum(),       game->GetSharePuzzleNum()};
    User* user = game->model()->user();
    for (int category = 1; category <= 8; ++category) {
        const std::string key = "acvm_" + std::to_string(category);
        user->SetAchievementGradeByCurNum(key.c_str(), static_cast<int>(counts[category - 1]));
    }
    // One save after the loop covers all eight grades.
    game->Save();
}

}  // namespace testing_support
