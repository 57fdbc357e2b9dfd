#pragma once

#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "model/user/abstract_user_data.h"

// The player record (kind "users", entity id "user_entity_id", no static
// record): the current episode, game cash, achievement grades, the lists
// that span episodes, counters and the settings switches.
//
// The lists kept in the save dictionary are the record's own arrays, so a
// change made to a list in place is part of the next written file. The
// episode list is never written: it is rebuilt from the static episodes at
// every start.
class User : public AbstractUserData {
public:
    static const char* const kKind;      // "users"
    static const char* const kEntityId;  // "user_entity_id"

    User() = default;
    ~User() override;

    // ---- life cycle
    engine::Dictionary* MakeObjectToDic() override;
    // The episode list becomes the episode records of every static episode,
    // in static order (missing records are made); saved achievement grades
    // are padded to the number of achievement records.
    void UpdateUserDataFromStaticData() override;
    // Nothing for a null or empty entry; otherwise each present member
    // replaces the record's (lists are copied, wrong kinds are logged and
    // read as missing, a missing game cash reads as 0), then one Sync().
    void UnMarshall(engine::Dictionary* data) override;
    // Not supported: a failed check.
    void UnMarshallWithStaticData() override;
    void Sync() override;
    // New empty lists.
    void LoadContainer() override;
    std::string GetEntityId() override;
    // A null entry is a new player.
    bool initByData(engine::Dictionary* data) override;
    // Not supported: a failed check, false.
    bool initBySystemKey(const char* system_key) override;
    bool TracksStaticData() const override { return false; }
    const std::vector<std::string>& SaveKeys() const override;

    // ---- the current episode
    // Stores the episode record's id (synced) and makes its system key the
    // current episode key (cleared when no record has that id).
    void SetCurEpisode(const char* entity_id);
    // The "user_episodes" record under cur_episode; null without one.
    AbstractUserData* GetCurEpisode() const;
    // The episode records of the episode list (ids without a record are
    // skipped), ascending by their static order; autoreleased.
    engine::Array* GetUserEpisodeList() const;

    // ---- achievements
    // The grade of category 1 to N (N achievement records); outside that a
    // failed check and 0.
    int GetAchievementGradeByCategory(int category);
    // Stores the grade that count reaches in the achievement record under
    // key, then syncs.
    void SetAchievementGradeByCurNum(const char* key, int count);

    // ---- lists of keys: true when the key was new; the record is saved
    // either way.
    bool AddToPerfectPuzzle(const char* key);
    bool AddToPerfectQuestion(const char* key);
    bool AddToHiddenPuzzle(const char* key);
    bool AddToHiddenScript(const char* key);
    bool AddToCompleteTutorials(const char* key);
    bool IsCompleteTutorial(const char* key) const;

    // ---- lists of entity ids
    // Appends the id (no uniqueness test), then saves.
    void AddPuzzleEntityId(const char* entity_id);
    void AddItemEntityId(const char* entity_id);
    void AddCharacterEntityId(const char* entity_id);
    // Finds or makes the record of the key and appends its id unless a
    // listed record has the key, then saves.
    void AddPuzzleEntityIdBySystemKey(const char* key);
    void AddItemEntityIdBySystemKey(const char* key);
    void AddCharacterEntityIdBySystemKey(const char* key);
    AbstractUserData* GetUserDataByEntityIDsByParentKeyBySystemKey(engine::Array* ids, const char* kind,
                                                                   const char* key);
    AbstractUserData* RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(engine::Array* ids, const char* kind,
                                                                        const char* key);

    // = Sync(): the record's fresh dictionary replaces its save entry.
    void SaveUser();

    // ---- plain members; a true sync saves the record after storing.
    const char* cur_episode() const { return cur_episode_.get(); }
    void set_cur_episode(const char* entity_id, bool sync);
    const char* uuid() const { return uuid_.get(); }
    void set_uuid(const char* uuid, bool sync);

    engine::Array* user_episodes() const { return user_episodes_.get(); }
    void set_user_episodes(engine::Array* ids, bool sync);
    engine::Array* user_puzzles() const { return user_puzzles_.get(); }
    void set_user_puzzles(engine::Array* ids, bool sync);
    engine::Array* user_items() const { return user_items_.get(); }
    void set_user_items(engine::Array* ids, bool sync);
    engine::Array* user_characters() const { return user_characters_.get(); }
    void set_user_characters(engine::Array* ids, bool sync);
    engine::Array* achievement_grades() const { return achievement_grades_.get(); }
    void set_achievement_grades(engine::Array* grades, bool sync);
    engine::Array* perfect_puzzles() const { return perfect_puzzles_.get(); }
    void set_perfect_puzzles(engine::Array* keys, bool sync);
    engine::Array* perfect_questions() const { return perfect_questions_.get(); }
    void set_perfect_questions(engine::Array* keys, bool sync);
    engine::Array* hidden_puzzles() const { return hidden_puzzles_.get(); }
    void set_hidden_puzzles(engine::Array* keys, bool sync);
    engine::Array* hidden_scripts() const { return hidden_scripts_.get(); }
    void set_hidden_scripts(engine::Array* keys, bool sync);
    engine::Array* complete_tutorials() const { return complete_tutorials_.get(); }
    void set_complete_tutorials(engine::Array* keys, bool sync);

    // Null until set.
    engine::Integer* game_cash() const { return game_cash_.get(); }
    void set_game_cash(engine::Integer* cash, bool sync);
    // The game cash, 0 when unset.
    int GetGameCash() const { return game_cash_ ? game_cash_->getValue() : 0; }

    int buy_hint() const { return buy_hint_; }
    void set_buy_hint(int count, bool sync);
    int buy_pass() const { return buy_pass_; }
    void set_buy_pass(int count, bool sync);
    int share_puzzle() const { return share_puzzle_; }
    void set_share_puzzle(int count, bool sync);
    int complete_episode() const { return complete_episode_; }
    void set_complete_episode(int count, bool sync);
    int played_episode() const { return played_episode_; }
    void set_played_episode(int count, bool sync);

    bool bgm_on() const { return bgm_on_; }
    void set_bgm_on(bool on, bool sync);
    bool effect_on() const { return effect_on_; }
    void set_effect_on(bool on, bool sync);
    bool vibrate_on() const { return vibrate_on_; }
    void set_vibrate_on(bool on, bool sync);
    bool review() const { return review_; }
    void set_review(bool done, bool sync);

private:
    // Makes the grades (one 0 per achievement record) when there are none
    // and pads shorter grades read from a save with 0; longer ones are kept
    // whole.
    void LoadAchievementGrades();
    // The number of static achievement records.
    std::size_t AchievementCount() const;
    void SetArray(engine::RefPtr<engine::Array>& member, engine::Array* value, bool sync);
    void SetInt(int& member, int value, bool sync);
    void SetFlag(bool& member, bool value, bool sync);
    bool AddKey(engine::Array* list, const char* key);
    void AddEntityId(engine::Array* list, const char* entity_id);
    void AddEntityIdBySystemKey(engine::Array* list, const char* kind, const char* key);

    OwnedText cur_episode_;
    engine::RefPtr<engine::Array> user_episodes_;
    engine::RefPtr<engine::Array> user_puzzles_;
    engine::RefPtr<engine::Array> user_items_;
    engine::RefPtr<engine::Array> user_characters_;
    engine::RefPtr<engine::Integer> game_cash_;
    OwnedText uuid_;
    engine::RefPtr<engine::Array> achievement_grades_;
    engine::RefPtr<engine::Array> perfect_puzzles_;
    engine::RefPtr<engine::Array> perfect_questions_;
    engine::RefPtr<engine::Array> hidden_puzzles_;
    engine::RefPtr<engine::Array> hidden_scripts_;
    int buy_hint_ = 0;
    int buy_pass_ = 0;
    int share_puzzle_ = 0;
    int complete_episode_ = 0;
    int played_episode_ = 0;
    bool bgm_on_ = true;
    bool effect_on_ = true;
    bool vibrate_on_ = true;
    bool review_ = false;
    engine::RefPtr<engine::Array> complete_tutorials_;
};
