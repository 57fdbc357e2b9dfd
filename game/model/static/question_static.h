#pragma once

#include "engine/base/Array.h"
#include "model/static/abstract_static_data.h"

// One question ("questions") with two or three answers; the three arrays
// run parallel, one element per answer in display order.
class QuestionStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual engine::Array* selections() const { return selections_.get(); }
    virtual void set_selections(engine::Array* selections) { selections_ = selections; }
    virtual engine::Array* actions() const { return actions_.get(); }
    virtual void set_actions(engine::Array* actions) { actions_ = actions; }
    virtual engine::Array* correct() const { return correct_.get(); }
    virtual void set_correct(engine::Array* correct) { correct_ = correct; }

    // The action key of answer i; a failed check and none when i is outside
    // the actions.
    const char* GetActionKeyBySelectionIndex(unsigned int index) const;
    // The action key of the first answer whose selection key is key; none
    // when no answer has it.
    const char* GetActionKeyBySelectionKey(const char* key) const;
    // The localized text of group "question" under key.
    const char* GetScriptBySelectionKey(const char* key) const;
    // The text of answer i; a failed check and an empty text when i is
    // outside the selections.
    const char* GetScriptBySelectionIndex(unsigned int index) const;
    // Answer i is a right answer; a failed check and false when i is outside
    // the selections.
    bool IsCorrectByIndex(unsigned int index) const;

private:
    engine::RefPtr<engine::Array> selections_;
    engine::RefPtr<engine::Array> actions_;
    engine::RefPtr<engine::Array> correct_;
};
