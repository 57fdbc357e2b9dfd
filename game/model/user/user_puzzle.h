#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SortableObject.h"
#include "engine/base/Values.h"
#include "model/user/abstract_user_data.h"

// The player's result for one puzzle (kind "user_puzzles", player-wide id
// "<key>_entity_id") and the puzzle's window onto its static record: every
// mini-puzzle reads its parameters through GetArgs and the per-kind getters,
// and the puzzle frame writes its result here.
//
// Its object id as a sortable object is idx; nothing sorts puzzle records
// by it (the collection orders them by clear time).
class UserPuzzle : public AbstractUserData, public engine::SortableObject {
public:
    static const char* const kKind;  // "user_puzzles"
    // The score of a play without a mistake, in half stars: five stars.
    static constexpr unsigned int kFullScore = 10;

    UserPuzzle() = default;
    ~UserPuzzle() override;

    // ---- life cycle
    // The seven members, always, as integers (flags 0 or 1).
    engine::Dictionary* MakeObjectToDic() override;
    // idx 0, full score, not cleared, without sync; the clear time and the
    // bought and shared flags stay, so the puzzle still counts as played.
    void Delete() override;
    // The present members, without sync; then one Sync(). A null entry is a
    // failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // Into the save dictionary and the model under "user_puzzles".
    void Sync() override;

    // ---- the sortable-object side
    void setObjectID(unsigned int id) override;
    unsigned int getObjectID() override;

    // ---- members
    virtual unsigned int idx() const { return idx_; }
    virtual void set_idx(unsigned int idx, bool sync);
    // The latest scored play in half stars, 0 to 10.
    virtual unsigned int score() const { return score_; }
    virtual void set_score(unsigned int score, bool sync);
    // Seconds since the epoch of the latest clear; 0 when never cleared.
    virtual long clear_time() const { return clear_time_; }
    virtual void set_clear_time(long time, bool sync);
    // Cleared in the current run of its episode.
    virtual bool is_cleared() const { return is_cleared_; }
    virtual void set_is_cleared(bool cleared, bool sync);
    virtual bool is_buy_hint() const { return is_buy_hint_; }
    virtual void set_is_buy_hint(bool bought, bool sync);
    virtual bool is_buy_solution() const { return is_buy_solution_; }
    virtual void set_is_buy_solution(bool bought, bool sync);
    virtual bool is_share_puzzle() const { return is_share_puzzle_; }
    virtual void set_is_share_puzzle(bool shared, bool sync);

    // Cleared at least once.
    bool IsPlayed() const { return clear_time_ != 0; }
    // Cleared now; both synced.
    void SetToCompleted();
    // Delete, then Sync: the restart of its episode.
    void Reset();

    // ---- the static puzzle (each a failed check naming the operation
    // without it)
    // The puzzle's whole record dictionary.
    engine::Dictionary* GetArgs() const;
    const char* GetTitle() const;
    const char* GetDesc() const;
    // The PuzzleViewType.
    int GetType() const;
    bool GetHint() const;
    const char* GetCharacterKey() const;
    // The key of the action that runs when the player gives up.
    const char* GetFailAction() const;
    int GetHintCoin() const;
    int GetSolveCoin() const;
    bool GetRetry() const;
    bool GetUndo() const;
    const char* GetShareKey() const;
    const char* GetSUrl() const;
    bool GetHidden() const;

    // ---- per-kind parameters, read from GetArgs
    // "picker_num"; a failed check and 0 when the puzzle has none.
    int GetPickerNum() const;
    // "val_range"; none when absent.
    engine::String* GetValRange() const;
    // "solutions" without its commas, a new autoreleased text; a failed
    // check and an empty text when the puzzle has none.
    engine::String* GetSolutions() const;
    // The stored objects themselves; none when absent.
    engine::Ref* GetQuestionImg() const;
    engine::Ref* GetResImg() const;
    // "<key>_hint.png", a new autoreleased text.
    engine::String* GetHintImg() const;
    // The pages of a search puzzle; none when absent.
    engine::Array* GetDescs() const;
    unsigned int GetDescNum() const;

private:
    unsigned int idx_ = 0;
    unsigned int score_ = kFullScore;
    long clear_time_ = 0;
    bool is_cleared_ = false;
    bool is_buy_hint_ = false;
    bool is_buy_solution_ = false;
    bool is_share_puzzle_ = false;
};

// The text under "system_key" in the puzzle's arguments (the key its assets
// are named by); null when absent.
engine::String* GetSystemKey(UserPuzzle* puzzle);
