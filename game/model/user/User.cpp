/*
 * Holds the player's own save record: the current episode, lists of entity ids and keys, cash,
 * achievement grades, counters and settings. Data enters through initByData, which creates empty
 * lists, sets the fixed id and lets UnMarshall read the save; MakeObjectToDic turns members back
 * into a dictionary. Setters take a sync flag that decides whether the change is saved at once, so
 * loading passes false and saves once at the end. Methods that change a list in place bypass the
 * setters and save by themselves. Lookups and saves go through the ModelManager; when there is
 * none, a failed check is reported.
 */
#include "model/user/User.h"

#include "backbone/container_extensions/ArraySort/ArraySort.h"
#include "engine/platform/Platform.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/achievement_static.h"
#include "model/static/episode_static.h"
#include "model/user/episode_dependent_user_data.h"
#include "utils/assert_util.h"
#include "utils/engine_util.h"

// SaveUser stores the record under this group. The entity id below is the same for each user that
// initByData sets up; UnMarshall reads no id from the data.
const char* const User::kKind = "users";
const char* const User::kEntityId = "user_entity_id";

namespace {

const char* const kSourcePath = "model/user/User";

// Save keys, in the order MakeObjectToDic writes them.
const std::string kCurEpisode = "cur_episode";
// UnMarshall's tables keep the addresses of these strings, so they must stay objects that live as
// long as the program; pointers to local strings would dangle.
const std::string kUserEpisodes = "user_episodes";
const std::string kUserPuzzles = "user_puzzles";
const std::string kUserItems = "user_items";
const std::string kUserCharacters = "user_characters";
const std::string kGameCash = "game_cash";
const std::string kUuid = "uuid";
// Holds integers placed by achievement category, at index category - 1, whereas the other saved
// lists hold texts.
const std::string kAchievementGrades = "achievement_grades";
const std::string kPerfectPuzzles = "perfect_puzzles";
const std::string kPerfectQuestions = "perfect_questions";
const std::string kHiddenPuzzles = "hidden_puzzles";
const std::string kHiddenScripts = "hidden_scripts";
const std::string kBuyHint = "buy_hint";
const std::string kBuyPass = "buy_pass";
const std::string kSharePuzzle = "share_puzzle";
const std::string kCompleteEpisode = "complete_episode";
const std::string kPlayedEpisode = "played_episode";
const std::string kBgmOn = "bgm_on";
const std::string kEffectOn = "effect_on";
const std::string kVibrateOn = "vibrate_on";
const std::string kReview = "review";
const std::string kCompleteTutorials = "complete_tutorials";

// Reports a missing manager but still returns null, so the result has to be tested before use.
ModelManager* Model() {
    ModelManager* model = GameDataAccess::model();
    if (!model) PM_FAILED_CHECK(kSourcePath);
    return model;
}

// The returned RefPtr takes over the reference that new creates, so an array that nobody else
// keeps is freed with it.
engine::RefPtr<engine::Array> NewArray() {
    return engine::RefPtr<engine::Array>::adopt(new engine::Array);
}

// Wraps the number in an object, since setObject takes objects. The temporary RefPtr lives until
// the statement ends, after setObject has returned.
void PutInt(engine::Dictionary* dic, const std::string& key, int value) {
    dic->setObject(engine::RefPtr<engine::Integer>::adopt(new engine::Integer(value)).get(), key);
}

// A null text writes no key, and the next load then leaves the member at its default; an empty
// text is written as such.
void PutText(engine::Dictionary* dic, const std::string& key, const char* text) {
    if (text) dic->setObject(engine::RefPtr<engine::String>::adopt(new engine::String(text)).get(), key);
}

// Stores the array itself, not a copy, so what is later added to the member's list is also in the
// dictionary.
void PutArray(engine::Dictionary* dic, const std::string& key, engine::Array* array) {
    if (array) dic->setObject(array, key);
}

// A copy of a saved list that keeps only its texts (the elements are
// shared); others are logged and left out.
engine::RefPtr<engine::Array> CopyTexts(const engine::Array* saved, const std::string& key,
                                        const record_value::Owner& owner) {
    // A separate array keeps the player's list apart from the loaded dictionary: ids added later
    // go into the copy only. The saved array is used without a null test, as UnMarshall calls this
    // only after a successful read.
    engine::RefPtr<engine::Array> copy = NewArray();
    copy->reserve(saved->count());
    for (engine::Ref* element : *saved) {
        if (engine::is<engine::String>(element))
            copy->addObject(element);
        else
            record_value::LogWrongKind(owner, key + " element", "a string");
    }
    return copy;
}

// A copy of the saved grades; an element that is not an integer reads 0.
engine::RefPtr<engine::Array> CopyGrades(const engine::Array* saved, const record_value::Owner& owner) {
    engine::RefPtr<engine::Array> copy = NewArray();
    copy->reserve(saved->count());
    for (engine::Ref* element : *saved) {
        if (engine::is<engine::Integer>(element)) {
            copy->addObject(element);
        } else {
            record_value::LogWrongKind(owner, kAchievementGrades + " element", "an integer");
            // A grade's position is its category, so a bad element must keep its place: 2, "x", 1
            // becomes 2, 0, 1. Dropping it would hand the grade of category 3 to category 2.
            copy->addObject(engine::Integer::create(0));
        }
    }
    return copy;
}

// Sort key for GetUserEpisodeList. An object that is no user record, or whose static data is not
// an episode, counts as order 0 instead of breaking the sort.
int StaticOrder(engine::Ref* record) {
    auto* user_data = engine::as<AbstractUserData>(record);
    const auto* episode = user_data ? engine::as<EpisodeStatic>(user_data->static_data()) : nullptr;
    return episode ? episode->order() : 0;
}

}  // namespace

User::~User() = default;

// ---- life cycle

const std::vector<std::string>& User::SaveKeys() const {
    // Built on the first call and then reused. The texts repeat the key constants above, so a
    // renamed key must change in both places.
    static const std::vector<std::string> keys = SaveKeysWith({"cur_episode",
                                                               "user_episodes",
                                                               "user_puzzles",
                                                               "user_items",
                                                               "user_characters",
                                                               "game_cash",
                                                               "uuid",
                                                               "achievement_grades",
                                                               "perfect_puzzles",
                                                               "perfect_questions",
                                                               "hidden_puzzles",
                                                               "hidden_scripts",
                                                               "buy_hint",
                                                               "buy_pass",
                                                               "share_puzzle",
                                                               "complete_episode",
                                                               "played_episode",
                                                               "bgm_on",
                                                               "effect_on",
                                                               "vibrate_on",
                                                               "review",
                                                               "complete_tutorials"});
    return keys;
}

std::string User::GetEntityId() {
    return kEntityId;
}

bool User::initByData(engine::Dictionary* data) {
    // The order matters: the lists must exist before reading, because UnMarshall sets only those
    // found in the data, and the id must be set first, because UnMarshall ends with a save. Null
    // or empty data still succeeds and gives a user with empty lists.
    LoadContainer();
    set_entity_id(kEntityId);
    UnMarshall(data);
    return true;
}

// A user has no static record to start from, so this way of creating one always reports a failed
// check and returns false.
bool User::initBySystemKey(const char*) {
    PM_FAILED_CHECK(kSourcePath);
    return false;
}

// Not a valid call for a user either, for the same reason; the members stay untouched.
void User::UnMarshallWithStaticData() {
    PM_FAILED_CHECK(kSourcePath);
}

// Replaces the lists with new empty ones, dropping what they held. The achievement grades are left
// out: LoadAchievementGrades creates them when they are first needed.
void User::LoadContainer() {
    user_episodes_ = NewArray();
    user_puzzles_ = NewArray();
    user_items_ = NewArray();
    user_characters_ = NewArray();
    perfect_puzzles_ = NewArray();
    perfect_questions_ = NewArray();
    hidden_puzzles_ = NewArray();
    hidden_scripts_ = NewArray();
    complete_tutorials_ = NewArray();
}

void User::UnMarshall(engine::Dictionary* data) {
    // With nothing to read the members stay as they are, the cash is not given its 0 and nothing
    // is saved, as the Sync at the end is not reached.
    if (!data || data->empty()) return;
    const record_value::Owner owner = SaveOwner(kKind);
    using record_value::Read;

    if (const char* text = record_value::ReadText(data, kCurEpisode, owner)) set_cur_episode(text, false);

    struct TextList {
        const std::string* key;
        void (User::*setter)(engine::Array*, bool);
    };
    // Pairs each list key with its setter. A key that is missing or holds no array leaves the list
    // from LoadContainer in place.
    static const TextList kLists[] = {
        {&kUserEpisodes, &User::set_user_episodes},
        {&kUserPuzzles, &User::set_user_puzzles},
        {&kUserItems, &User::set_user_items},
        {&kUserCharacters, &User::set_user_characters},
        {&kPerfectPuzzles, &User::set_perfect_puzzles},
        {&kPerfectQuestions, &User::set_perfect_questions},
        {&kHiddenPuzzles, &User::set_hidden_puzzles},
        {&kHiddenScripts, &User::set_hidden_scripts},
        {&kCompleteTutorials, &User::set_complete_tutorials},
    };
    for (const TextList& list : kLists) {
        // The copy is a temporary that lasts until the setter has returned; the member's RefPtr
        // takes its own reference, which keeps the array alive afterwards.
        if (const engine::Array* saved = Read<engine::Array>(data, *list.key, owner))
            (this->*list.setter)(CopyTexts(saved, *list.key, owner).get(), false);
    }

    // An older save without game cash (or with a broken one) starts at 0
    // rather than leaving the cash unset. A number outside the integer range
    // arrives missing: the reader has left it out.
    engine::Integer* cash = Read<engine::Integer>(data, kGameCash, owner);
    if (!cash)
        engine::log(
            "%s %s/%s: no readable \"game_cash\" (missing, or a number outside the integer range); the "
            "cash reads 0 and is saved so",
            owner.file, owner.group, owner.name);
    // Cash is kept as an Integer object, not as a plain int, so a readable value is shared with
    // the loaded dictionary rather than copied.
    set_game_cash(cash ? cash : engine::Integer::create(0), false);

    if (const char* text = record_value::ReadText(data, kUuid, owner)) set_uuid(text, false);
    if (const engine::Array* grades = Read<engine::Array>(data, kAchievementGrades, owner))
        set_achievement_grades(CopyGrades(grades, owner).get(), false);

    struct Counter {
        const std::string* key;
        void (User::*setter)(int, bool);
    };
    // A missing or unreadable counter keeps its current value, since its setter is then not
    // called.
    static const Counter kCounters[] = {
        {&kBuyHint, &User::set_buy_hint},
        {&kBuyPass, &User::set_buy_pass},
        {&kSharePuzzle, &User::set_share_puzzle},
        {&kCompleteEpisode, &User::set_complete_episode},
        {&kPlayedEpisode, &User::set_played_episode},
    };
    for (const Counter& counter : kCounters) {
        int value = 0;
        if (record_value::ReadInt(data, *counter.key, owner, &value)) (this->*counter.setter)(value, false);
    }

    struct Flag {
        const std::string* key;
        void (User::*setter)(bool, bool);
    };
    // Flags are saved as integers: MakeObjectToDic writes 1 or 0, and a nonzero number reads as
    // on.
    static const Flag kFlags[] = {
        {&kBgmOn, &User::set_bgm_on},
        {&kEffectOn, &User::set_effect_on},
        {&kVibrateOn, &User::set_vibrate_on},
        {&kReview, &User::set_review},
    };
    for (const Flag& flag : kFlags) {
        int value = 0;
        if (record_value::ReadInt(data, *flag.key, owner, &value)) (this->*flag.setter)(value != 0, false);
    }

    // The one save of the whole load. If a setter above were passed true, it would save a record
    // whose later fields had not been read yet, and their stored values could be lost.
    Sync();
}

// Adds the user's own fields to the dictionary that the base class starts. Lists go in by
// reference, counters and flags as new Integer objects, and null members are skipped.
engine::Dictionary* User::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    PutText(dic, kCurEpisode, cur_episode());
    PutArray(dic, kUserPuzzles, user_puzzles());
    PutArray(dic, kUserItems, user_items());
    PutArray(dic, kUserCharacters, user_characters());
    // Without a cash object no key is written; a later load of that data logs this and starts the
    // cash at 0.
    if (game_cash()) dic->setObject(game_cash(), kGameCash);
    PutText(dic, kUuid, uuid());
    PutArray(dic, kAchievementGrades, achievement_grades());
    PutArray(dic, kPerfectPuzzles, perfect_puzzles());
    PutArray(dic, kPerfectQuestions, perfect_questions());
    PutArray(dic, kHiddenPuzzles, hidden_puzzles());
    PutArray(dic, kHiddenScripts, hidden_scripts());
    PutInt(dic, kBuyHint, buy_hint());
    PutInt(dic, kBuyPass, buy_pass());
    PutInt(dic, kSharePuzzle, share_puzzle());
    PutInt(dic, kCompleteEpisode, complete_episode());
    PutInt(dic, kPlayedEpisode, played_episode());
    PutInt(dic, kBgmOn, bgm_on() ? 1 : 0);
    PutInt(dic, kEffectOn, effect_on() ? 1 : 0);
    PutInt(dic, kVibrateOn, vibrate_on() ? 1 : 0);
    PutInt(dic, kReview, review() ? 1 : 0);
    PutArray(dic, kCompleteTutorials, complete_tutorials());
    return dic;
}

void User::Sync() {
    SaveUser();
}

// Sync and the list methods end here. Without a manager the change stays in memory and is not
// stored.
void User::SaveUser() {
    if (ModelManager* model = Model()) model->SaveUserData(kKind, this);
}

void User::UpdateUserDataFromStaticData() {
    ModelManager* model = Model();
    if (!model) return;
    // The manager is handed the array itself, so it has to exist before the call.
    if (!user_episodes_) user_episodes_ = NewArray();
    model->UpdateEntityIdsByUserParentByStaticParent(user_episodes(), "user_episodes", "episodes");
    // Pads only grades that were loaded or asked for before; otherwise they stay unset until the
    // first use. Nothing is saved in this method.
    if (achievement_grades_) LoadAchievementGrades();
}

// ---- the current episode

void User::SetCurEpisode(const char* entity_id) {
    // The id must be set before the lookup, since GetCurEpisode searches by the stored id. If no
    // record has that id, it is saved all the same and the episode key is set to null.
    set_cur_episode(entity_id, true);
    AbstractUserData* episode = GetCurEpisode();
    EpisodeDependentUserData::SetEpisodeKey(episode ? episode->system_key() : nullptr);
}

AbstractUserData* User::GetCurEpisode() const {
    // Without an id there is nothing to look up, and returning here avoids a failed check when the
    // manager is absent too.
    if (!cur_episode_.filled()) return nullptr;
    ModelManager* model = Model();
    return model ? model->FindUserDataByParentKeyByEntityId("user_episodes", cur_episode()) : nullptr;
}

engine::Array* User::GetUserEpisodeList() const {
    // Callers get a list in every case: without a manager or ids it is empty, not null. It is a
    // new array of records, so sorting it leaves the saved order of the ids alone.
    engine::Array* list = engine::Array::create();
    ModelManager* model = Model();
    if (!model || !user_episodes()) return list;
    for (engine::Ref* id : *user_episodes()) {
        const auto* text = engine::as<engine::String>(id);
        AbstractUserData* episode =
            text ? model->FindUserDataByParentKeyByEntityId("user_episodes", text->getCString()) : nullptr;
        // An id that is not a text or has no record is skipped, so the result can be shorter than
        // the id list.
        if (episode) list->addObject(episode);
    }
    ArraySort::qsortArrayWithCompareFunc(
        list,
        [](engine::Ref* a, engine::Ref* b) {
            const int left = StaticOrder(a);
            const int right = StaticOrder(b);
            // Compares instead of subtracting, as the difference of two far-apart orders could
            // overflow an int.
            return left < right ? -1 : (left > right ? 1 : 0);
        },
        true);
    return list;
}

// ---- achievements

std::size_t User::AchievementCount() const {
    ModelManager* model = Model();
    // Without a manager the count is 0, so LoadAchievementGrades adds nothing and
    // GetAchievementGradeByCategory refuses each category.
    return model ? model->CountStaticDataByParentKey("achievements") : 0;
}

void User::LoadAchievementGrades() {
    // With 12 achievement records and 10 saved grades, two zeros are appended; with 15 saved
    // grades nothing changes. The padding itself is not saved here; it goes out with the next
    // save.
    const std::size_t wanted = AchievementCount();
    if (!achievement_grades_) achievement_grades_ = NewArray();
    engine::Array* grades = achievement_grades();
    // Padded, never cut: grades beyond the records of this version (one
    // removed for a release) come back with their records. Changed in
    // place: the save dictionary holds this same array.
    while (grades->count() < wanted) grades->addObject(engine::Integer::create(0));
}

int User::GetAchievementGradeByCategory(int category) {
    // Padding first guarantees that each category up to the record count has an element to read.
    LoadAchievementGrades();
    const engine::Array* grades = achievement_grades();
    // Categories start at 1 and the limit is the number of records, not the array's length: with
    // 10 records and 12 kept grades, category 11 reports a failed check and reads 0.
    if (category < 1 || static_cast<std::size_t>(category) > AchievementCount()) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    // Category 3 is read from index 2.
    const auto* grade =
        engine::as<engine::Integer>(grades->objectAtIndex(static_cast<std::size_t>(category - 1)));
    return grade ? grade->getValue() : 0;
}

void User::SetAchievementGradeByCurNum(const char* key, int count) {
    // The grades must be created and padded before the range check below, which compares the
    // category with the array's length.
    LoadAchievementGrades();
    ModelManager* model = Model();
    if (!key || !*key || !model) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    auto* achievement = engine::as<AchievementStatic>(model->FindStaticDataBySystemKey("achievements", key));
    engine::Array* grades = achievement_grades();
    // The record's category must point into the array, because its slot is replaced, not appended.
    // An unknown key, or one that names no achievement, ends here without a save.
    if (!achievement || achievement->category() < 1 ||
        static_cast<std::size_t>(achievement->category()) > grades->count()) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The record turns the count into a grade, and that grade is stored, not the count. It
    // overwrites the old one even if it is lower, as the two are not compared.
    grades->replaceObjectAtIndex(static_cast<std::size_t>(achievement->category() - 1),
                                 engine::Integer::create(achievement->GetGradeByCurrentNumber(count)));
    Sync();
}

// ---- lists

bool User::AddKey(engine::Array* list, const char* key) {
    // A key already in the list is not added again and gives false. The save follows in both
    // cases.
    const bool added = AddUniqueStringToArray(key, list);
    SaveUser();
    return added;
}

bool User::AddToPerfectPuzzle(const char* key) {
    return AddKey(perfect_puzzles(), key);
}
bool User::AddToPerfectQuestion(const char* key) {
    return AddKey(perfect_questions(), key);
}
bool User::AddToHiddenPuzzle(const char* key) {
    return AddKey(hidden_puzzles(), key);
}
bool User::AddToHiddenScript(const char* key) {
    return AddKey(hidden_scripts(), key);
}
bool User::AddToCompleteTutorials(const char* key) {
    return AddKey(complete_tutorials(), key);
}

bool User::IsCompleteTutorial(const char* key) const {
    // Only reads the list that AddToCompleteTutorials fills, so asking causes no save.
    return IsContainString(key, complete_tutorials());
}

void User::AddEntityId(engine::Array* list, const char* entity_id) {
    if (!list || !entity_id) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Appends without looking for a duplicate, so adding the same id twice lists it twice. The
    // ById callers pass a known entity id; the BySystemKey methods leave the lookup to the
    // manager.
    list->addObject(engine::String::create(entity_id));
    SaveUser();
}

void User::AddPuzzleEntityId(const char* entity_id) {
    AddEntityId(user_puzzles(), entity_id);
}
void User::AddItemEntityId(const char* entity_id) {
    AddEntityId(user_items(), entity_id);
}
void User::AddCharacterEntityId(const char* entity_id) {
    AddEntityId(user_characters(), entity_id);
}

// The manager finds the id for the key and changes the given list in place, which is why the save
// has to be made here and not by a setter.
void User::AddEntityIdBySystemKey(engine::Array* list, const char* kind, const char* key) {
    if (ModelManager* model = Model())
        model->AddUniqueEntityIdInEntityIDsByParentKeybySystemKey(list, kind, key);
    SaveUser();
}

void User::AddPuzzleEntityIdBySystemKey(const char* key) {
    AddEntityIdBySystemKey(user_puzzles(), "user_puzzles", key);
}
void User::AddItemEntityIdBySystemKey(const char* key) {
    AddEntityIdBySystemKey(user_items(), "user_items", key);
}
void User::AddCharacterEntityIdBySystemKey(const char* key) {
    AddEntityIdBySystemKey(user_characters(), "user_characters", key);
}

// Looks only among the ids given, so a caller can limit the search to one of the player's lists.
AbstractUserData* User::GetUserDataByEntityIDsByParentKeyBySystemKey(engine::Array* ids, const char* kind,
                                                                     const char* key) {
    ModelManager* model = Model();
    return model ? model->GetUserDataByEntityIDsByParentKeyBySystemKey(ids, kind, key) : nullptr;
}

AbstractUserData* User::RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(engine::Array* ids,
                                                                          const char* kind, const char* key) {
    ModelManager* model = Model();
    AbstractUserData* removed =
        model ? model->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(ids, kind, key) : nullptr;
    // The list was changed in place, so no setter has saved it. The save is made even when nothing
    // was removed.
    SaveUser();
    return removed;
}

// ---- setters

void User::SetArray(engine::RefPtr<engine::Array>& member, engine::Array* value, bool sync) {
    // Compares arrays by identity, not by content. Passing the list already held returns before
    // the save, even with sync true, so after a change in place call SaveUser instead.
    if (member.get() == value) return;
    member = value;
    if (sync) Sync();
}

// Unlike SetArray, this saves on request even if the value is the same as before.
void User::SetInt(int& member, int value, bool sync) {
    member = value;
    if (sync) Sync();
}

void User::SetFlag(bool& member, bool value, bool sync) {
    member = value;
    if (sync) Sync();
}

// Changes the id only. SetCurEpisode also updates the episode key that EpisodeDependentUserData
// holds, so use that one to switch episodes during play.
void User::set_cur_episode(const char* entity_id, bool sync) {
    cur_episode_.set(entity_id);
    if (sync) Sync();
}

void User::set_uuid(const char* uuid, bool sync) {
    uuid_.set(uuid);
    if (sync) Sync();
}

void User::set_game_cash(engine::Integer* cash, bool sync) {
    // Compares objects, not amounts: a new Integer with the same number still replaces the old one
    // and is saved, while the object already held is ignored.
    if (game_cash_.get() == cash) return;
    game_cash_ = cash;
    if (sync) Sync();
}

// The list setters keep the caller's array itself, so a caller that goes on changing it also
// changes the user's list.
void User::set_user_episodes(engine::Array* ids, bool sync) {
    SetArray(user_episodes_, ids, sync);
}
void User::set_user_puzzles(engine::Array* ids, bool sync) {
    SetArray(user_puzzles_, ids, sync);
}
void User::set_user_items(engine::Array* ids, bool sync) {
    SetArray(user_items_, ids, sync);
}
void User::set_user_characters(engine::Array* ids, bool sync) {
    SetArray(user_characters_, ids, sync);
}
// The new array may be shorter than the number of achievements; the next grade read or write pads
// it.
void User::set_achievement_grades(engine::Array* grades, bool sync) {
    SetArray(achievement_grades_, grades, sync);
}
void User::set_perfect_puzzles(engine::Array* keys, bool sync) {
    SetArray(perfect_puzzles_, keys, sync);
}
void User::set_perfect_questions(engine::Array* keys, bool sync) {
    SetArray(perfect_questions_, keys, sync);
}
void User::set_hidden_puzzles(engine::Array* keys, bool sync) {
    SetArray(hidden_puzzles_, keys, sync);
}
void User::set_hidden_scripts(engine::Array* keys, bool sync) {
    SetArray(hidden_scripts_, keys, sync);
}
void User::set_complete_tutorials(engine::Array* keys, bool sync) {
    SetArray(complete_tutorials_, keys, sync);
}

// Stores a total and does not add to it: to count one more, a caller passes buy_hint() + 1. The
// other counters work the same way.
void User::set_buy_hint(int count, bool sync) {
    SetInt(buy_hint_, count, sync);
}
void User::set_buy_pass(int count, bool sync) {
    SetInt(buy_pass_, count, sync);
}
void User::set_share_puzzle(int count, bool sync) {
    SetInt(share_puzzle_, count, sync);
}
void User::set_complete_episode(int count, bool sync) {
    SetInt(complete_episode_, count, sync);
}
void User::set_played_episode(int count, bool sync) {
    SetInt(played_episode_, count, sync);
}

void User::set_bgm_on(bool on, bool sync) {
    SetFlag(bgm_on_, on, sync);
}
void User::set_effect_on(bool on, bool sync) {
    SetFlag(effect_on_, on, sync);
}
void User::set_vibrate_on(bool on, bool sync) {
    SetFlag(vibrate_on_, on, sync);
}
void User::set_review(bool done, bool sync) {
    SetFlag(review_, done, sync);
}
