#pragma once

#include "engine/base/Ref.h"

class DataController;
class ModelManager;
class UserAction;
class UserEpisode;

// The story actions, by their static "type".
enum ActionType {
    kPM_ACTION_PUZZLE = 1,
    kPM_ACTION_DIALOGUE = 2,
    kPM_ACTION_QUESTION = 3,
    kPM_ACTION_ARTICLE = 4,
    kPM_ACTION_TAKE_NOTE = 5,
    kPM_ACTION_REMOVE_NOTE = 6,
    kPM_ACTION_ACQUIRE_ITEM = 7,
    kPM_ACTION_REMOVE_ITEM = 8,
    kPM_ACTION_CHANGE_ITEM_STATE = 9,
    kPM_ACTION_MOVE_TO_PLACE = 10,
    kPM_ACTION_CHANGE_ITEM_USE_PLACE = 11,
    kPM_ACTION_UNLOCK_PLACE = 12,
    kPM_ACTION_CHECK_EVENT_COUNT = 13,
    kPM_ACTION_REMOVE_EVENT = 14,
    kPM_ACTION_REGISTER_EVENT = 15,
    kPM_ACTION_REVEAL_ITEM = 16,
    kPM_ACTION_REGISTER_DIALOGUE = 17,
    kPM_ACTION_PLAY_MUSIC = 18,
    kPM_ACTION_STOP_MUSIC = 19,
    kPM_ACTION_START_TUTORIAL = 20,
    kPM_ACTION_SHOW_PROLOGUE = 21,
};

// Executes one story action: its effect on the save records, the closing of
// its step (the data controller's CompleteEventByAction) and the next action
// of its chain. It shows nothing: the place screen shows what an action
// needs and then has it executed. After every step but a move the episode's
// current action names the step to resume and the save file is written.
//
// An action whose target is missing (no puzzle, a note or item not held, an
// item not in the current place, a missing place, event or tutorial) reports
// the failed check and closes its step without an effect, so its chain goes
// on. Main thread only.
class EventActionController : public engine::Ref {
public:
    EventActionController() = default;
    ~EventActionController() override;

    // Stores the model (not retained: the data controller owns it); true
    // when it is set.
    bool initWithModel(ModelManager* model);
    virtual ModelManager* model() const { return model_; }
    virtual void set_model(ModelManager* model) { model_ = model; }

    // The next action of the chain, or null. Null in, null out; an unknown
    // type is a failed check and null.
    UserAction* ExcuteActionByUserAction(UserAction* action);
    // The action of a static key in the current episode (found or made).
    UserAction* ExcuteActionBySystemKey(const char* action_key);
    UserAction* ExcuteActionByEntityId(const char* action_entity_id);

    // Whether the action's step needs no screen of its own: the place
    // screen runs it at once, also on the screen a move is leaving.
    static bool RunsWithoutScreen(UserAction* action);

    // ---- one handler per type, each returning the next action
    UserAction* ExcutePuzzle(UserAction* action);
    UserAction* ShowQuestion(UserAction* action);
    UserAction* ShowArticle(UserAction* action);
    UserAction* TakeNote(UserAction* action);
    UserAction* RemoveNote(UserAction* action);
    UserAction* AcquireItem(UserAction* action);
    UserAction* RemoveItem(UserAction* action);
    UserAction* ChangeItemState(UserAction* action);
    UserAction* MoveToPlace(UserAction* action);
    UserAction* ChangeItemUsePlace(UserAction* action);
    UserAction* UnlockPlace(UserAction* action);
    UserAction* CheckEventNum(UserAction* action);
    UserAction* RemoveEvent(UserAction* action);
    UserAction* RegistEvent(UserAction* action);
    UserAction* RevealItem(UserAction* action);
    UserAction* RegistScript(UserAction* action);
    UserAction* PlayBGM(UserAction* action);
    UserAction* StopBGM(UserAction* action);
    UserAction* StartTutorial(UserAction* action);
    UserAction* ShowPrologue(UserAction* action);

private:
    // Closes the step and gives the next action of the chain.
    UserAction* FinishStep(UserAction* action);
    // Appends the counted event's chain (starting at event_action) after
    // the last action of the running chain, unless it is there already or
    // would make a chain loop.
    void AppendCountedChain(UserAction* running, UserAction* event_action);
    DataController* data() const;
    UserEpisode* episode() const;

    ModelManager* model_ = nullptr;
};
