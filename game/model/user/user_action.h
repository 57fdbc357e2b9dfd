#pragma once

#include "model/user/episode_dependent_user_data.h"

class UserEvent;

// The save record of one story step of the current episode (kind
// "user_actions"): the next step of its chain, the event that the running
// chain carries, and for a question the first answer.
class UserAction : public EpisodeDependentUserData {
public:
    static const char* const kKind;  // "user_actions"
    // The static type of a question action.
    static constexpr int kQuestionType = 3;

    UserAction() = default;
    ~UserAction() override;

    // The action record of a static action key in the current episode: the
    // existing one, or a new one (with the rest of its chain) listed in the
    // current mission. Null for a null or empty key. The data controller's
    // story operation of this name is this rule.
    static UserAction* FindUserActionByActionKey(const char* action_key);

    // ---- life cycle
    // "trigger_event_id" and "next_action" when set, "correct_by_once",
    // "last_order".
    engine::Dictionary* MakeObjectToDic() override;
    // The present members, without sync; the entry read stays the save
    // entry until the record is next synced. A null entry is a failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // Links the record of the static next action (found, or made with the
    // rest of the chain), synced. A chain that leads back to an action still
    // being made is cut there (a failed check) instead of recursing forever.
    void UnMarshallWithStaticData() override;
    // Into the storage's save dictionary under "user_actions".
    void Sync() override;

    // ---- members
    // The first answer to this question was right.
    virtual bool correct_by_once() const { return correct_by_once_; }
    virtual void set_correct_by_once(bool correct, bool sync);
    // The index of the last answer given; -1 when never answered.
    virtual int last_order() const { return last_order_; }
    virtual void set_last_order(int order, bool sync);
    // Owned copies; null clears.
    const char* trigger_event_id() const { return trigger_event_id_.get(); }
    void set_trigger_event_id(const char* entity_id, bool sync);
    const char* next_action() const { return next_action_.get(); }
    void set_next_action(const char* entity_id, bool sync);

    // ---- the static action (each a failed check without it)
    int GetType() const;
    const char* GetTargetKey() const;
    int GetTargetValue() const;
    const char* GetValueStr() const;

    // The event this action carries; null when none or missing.
    UserEvent* GetTriggerEvent() const;
    // The next action of the chain, which takes over the carried event
    // (both synced) unless it carries one already. Null at the end of the
    // chain, and (a failed check) when the next record is missing.
    UserAction* GetNextAction();
    // Records an answer to a question action: the first answer decides
    // correct_by_once, every answer is kept as last_order (both synced).
    // True when this answer is right; the caller then runs the question
    // action through the story executor, which completes its step. False,
    // with nothing recorded, for an action that is not a question.
    [[nodiscard]] bool SelectQuestion(unsigned int index);
    // A question, answered, and right at the first try.
    bool IsCorrectByOnce() const;

private:
    OwnedText trigger_event_id_;
    OwnedText next_action_;
    bool correct_by_once_ = false;
    int last_order_ = -1;
};
