/*
 * Keeps one player's result for a puzzle in memory, converts it to and from its save entry, and
 * answers questions about the puzzle from its static record. A setter changes its member and, when
 * asked, publishes the record through Sync; callers that change several members pass false and
 * sync once at the end. The static getters fetch the record anew on each call and fall back to
 * null, 0 or false when it is missing. The per-kind getters go one step further and look up keys
 * in the dictionary that GetArgs returns.
 */
#include "model/user/user_puzzle.h"

#include <ctime>
#include <string>

#include "model/static/puzzle_static.h"
#include "model/user/user_record_support.h"

const char* const UserPuzzle::kKind = "user_puzzles";

namespace {

const char* const kSourcePath = "model/user/user_puzzle";

// Keys of the save entry, used by both MakeObjectToDic and UnMarshall. Renaming one leaves the
// value in existing saves unread, and the member then keeps what it held.
const std::string kIdx = "idx";
const std::string kScore = "score";
const std::string kClearTime = "clear_time";
const std::string kIsCleared = "is_cleared";
const std::string kIsBuyHint = "is_buy_hint";
const std::string kIsBuySolution = "is_buy_solution";
const std::string kIsSharePuzzle = "is_share_puzzle";

// Keys looked up in the static record's dictionary; none of these is written to the save.
const std::string kPickerNum = "picker_num";
const std::string kValRange = "val_range";
const std::string kSolutions = "solutions";
const std::string kQuestionImg = "question_img";
const std::string kResImg = "res_img";
const std::string kDescs = "descs";
const std::string kSystemKey = "system_key";

// Names the static entry a parameter is read from, for the reader's messages; UnMarshall uses
// SaveOwner instead, since its values come from the save. A null key becomes "" because a
// std::string must not be built from null.
record_value::Owner ArgsOwner(const UserPuzzle* puzzle) {
    const char* key = puzzle->system_key();
    return record_value::Owner{"velto_data.json", "puzzles", key ? key : ""};
}

}  // namespace

// Built once, on the first call, and shared by later ones. The names repeat the key constants
// above, so a new saved member has to be added here, in MakeObjectToDic and in UnMarshall.
const std::vector<std::string>& UserPuzzle::SaveKeys() const {
    static const std::vector<std::string> keys = SaveKeysWith(
        {"idx", "score", "clear_time", "is_cleared", "is_buy_hint", "is_buy_solution", "is_share_puzzle"});
    return keys;
}

// Delete passes sync = false throughout, so destroying a record does not publish the reset values.
// Within a destructor the virtual calls resolve to this class, even if a subclass overrides them.
UserPuzzle::~UserPuzzle() {
    Delete();
}

// ---- life cycle

engine::Dictionary* UserPuzzle::MakeObjectToDic() {
    // The base class supplies the dictionary, so it has to run before the members are added.
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutInt(dic, kIdx, static_cast<int>(idx()));
    user_record::PutInt(dic, kScore, static_cast<int>(score()));
    user_record::PutInt(dic, kClearTime, static_cast<int>(clear_time()));
    user_record::PutFlag(dic, kIsCleared, is_cleared());
    user_record::PutFlag(dic, kIsBuyHint, is_buy_hint());
    user_record::PutFlag(dic, kIsBuySolution, is_buy_solution());
    user_record::PutFlag(dic, kIsSharePuzzle, is_share_puzzle());
    return dic;
}

void UserPuzzle::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    int value = 0;
    // A member is set only when its key could be read; otherwise it keeps its present value, which
    // for a fresh record is the default from the header.
    if (record_value::ReadInt(data, kIdx, owner, &value)) set_idx(static_cast<unsigned int>(value), false);
    if (record_value::ReadInt(data, kScore, owner, &value))
        set_score(static_cast<unsigned int>(value), false);
    if (record_value::ReadInt(data, kClearTime, owner, &value)) set_clear_time(value, false);
    struct Flag {
        const std::string* key;
        void (UserPuzzle::*setter)(bool, bool);
    };
    // Pairs each flag key with its setter, so another saved flag needs just one more row. The
    // setters are virtual, and a call through these pointers still reaches an override.
    static const Flag kFlags[] = {
        {&kIsCleared, &UserPuzzle::set_is_cleared},
        {&kIsBuyHint, &UserPuzzle::set_is_buy_hint},
        {&kIsBuySolution, &UserPuzzle::set_is_buy_solution},
        {&kIsSharePuzzle, &UserPuzzle::set_is_share_puzzle},
    };
    for (const Flag& flag : kFlags) {
        bool on = false;
        // A non-zero integer counts as true: a saved 2 sets the flag, and MakeObjectToDic later
        // writes it as 1.
        if (user_record::ReadFlag(data, *flag.key, owner, &on)) (this->*flag.setter)(on, false);
    }
    // One sync after the members are in place, so the model never receives a half-read record. It
    // runs even when the entry held none of the keys.
    Sync();
}

// Without a published model this reports a failed check and the change stays in this object.
void UserPuzzle::Sync() {
    user_record::SyncToModel(kKind, this, kSourcePath);
}

// Publishes nothing itself: a caller that wants the reset saved must sync afterwards, as Reset
// does.
void UserPuzzle::Delete() {
    set_idx(0, false);
    set_score(kFullScore, false);
    set_is_cleared(false, false);
}

// ---- the sortable-object side

void UserPuzzle::setObjectID(unsigned int id) {
    set_idx(id, true);
}

unsigned int UserPuzzle::getObjectID() {
    return idx();
}

// ---- members

void UserPuzzle::set_idx(unsigned int idx, bool sync) {
    idx_ = idx;
    if (sync) Sync();
}
// Stored as given; keeping to the range of 0 to kFullScore is up to the caller.
void UserPuzzle::set_score(unsigned int score, bool sync) {
    score_ = score;
    if (sync) Sync();
}
void UserPuzzle::set_clear_time(long time, bool sync) {
    clear_time_ = time;
    if (sync) Sync();
}
void UserPuzzle::set_is_cleared(bool cleared, bool sync) {
    is_cleared_ = cleared;
    if (sync) Sync();
}
void UserPuzzle::set_is_buy_hint(bool bought, bool sync) {
    is_buy_hint_ = bought;
    if (sync) Sync();
}
void UserPuzzle::set_is_buy_solution(bool bought, bool sync) {
    is_buy_solution_ = bought;
    if (sync) Sync();
}
void UserPuzzle::set_is_share_puzzle(bool shared, bool sync) {
    is_share_puzzle_ = shared;
    if (sync) Sync();
}

// Each clear overwrites the time, so clear_time holds the latest one, and from the first clear on
// IsPlayed stays true across Reset.
void UserPuzzle::SetToCompleted() {
    set_is_cleared(true, true);
    set_clear_time(static_cast<long>(std::time(nullptr)), true);
}

void UserPuzzle::Reset() {
    Delete();
    Sync();
}

// ---- the static puzzle

engine::Dictionary* UserPuzzle::GetArgs() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->args() : nullptr;
}

const char* UserPuzzle::GetTitle() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->GetTitle() : nullptr;
}

const char* UserPuzzle::GetDesc() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->GetDesc() : nullptr;
}

// 0 also stands for a missing static record, so the result alone does not tell that case from a
// stored 0.
int UserPuzzle::GetType() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->type() : 0;
}

bool UserPuzzle::GetHint() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle && puzzle->hint();
}

const char* UserPuzzle::GetCharacterKey() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->character_key() : nullptr;
}

const char* UserPuzzle::GetFailAction() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->fail_action() : nullptr;
}

int UserPuzzle::GetHintCoin() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->hint_coin() : 0;
}

int UserPuzzle::GetSolveCoin() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->solve_coin() : 0;
}

bool UserPuzzle::GetRetry() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle && puzzle->retry();
}

bool UserPuzzle::GetUndo() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle && puzzle->undo();
}

const char* UserPuzzle::GetShareKey() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->share_key() : nullptr;
}

const char* UserPuzzle::GetSUrl() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle ? puzzle->s_url() : nullptr;
}

bool UserPuzzle::GetHidden() const {
    const PuzzleStatic* puzzle = PM_STATIC_OF(PuzzleStatic, kSourcePath);
    return puzzle && puzzle->hidden();
}

// ---- per-kind parameters

int UserPuzzle::GetPickerNum() const {
    int picker_num = 0;
    if (!record_value::ReadInt(GetArgs(), kPickerNum, ArgsOwner(this), &picker_num)) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    return picker_num;
}

engine::String* UserPuzzle::GetValRange() const {
    return record_value::Read<engine::String>(GetArgs(), kValRange, ArgsOwner(this));
}

// Joins the entries by dropping the commas: "3,1,2" becomes "312". The boundaries are lost, so
// "1,12" and "11,2" both give "112". Callers get a text object even on failure and need no null
// test.
engine::String* UserPuzzle::GetSolutions() const {
    const char* solutions = record_value::ReadText(GetArgs(), kSolutions, ArgsOwner(this));
    if (!solutions) {
        PM_FAILED_CHECK(kSourcePath);
        return engine::String::create("");
    }
    std::string kept;
    for (const char* c = solutions; *c; ++c) {
        if (*c != ',') kept.push_back(*c);
    }
    return engine::String::create(kept);
}

// Returned without a class check, so the caller must test what kind of object it got. GetArgs may
// be null here, hence the test before the lookup.
engine::Ref* UserPuzzle::GetQuestionImg() const {
    const engine::Dictionary* args = GetArgs();
    return args ? args->objectForKey(kQuestionImg) : nullptr;
}

engine::Ref* UserPuzzle::GetResImg() const {
    const engine::Dictionary* args = GetArgs();
    return args ? args->objectForKey(kResImg) : nullptr;
}

// The static record is tested but not read: the name comes from this record's own key, so "p_01"
// gives "p_01_hint.png". Whether such a picture exists is not checked.
engine::String* UserPuzzle::GetHintImg() const {
    if (!PM_STATIC_OF(PuzzleStatic, kSourcePath)) return nullptr;
    return engine::String::create(std::string(system_key()) + "_hint" + ".png");
}

engine::Array* UserPuzzle::GetDescs() const {
    return record_value::Read<engine::Array>(GetArgs(), kDescs, ArgsOwner(this));
}

// An absent list and an empty one both count as 0.
unsigned int UserPuzzle::GetDescNum() const {
    const engine::Array* descs = GetDescs();
    return descs ? static_cast<unsigned int>(descs->count()) : 0;
}

// Reads the key stored inside the static dictionary, not the record's own system_key(), which
// serves here just to label the reader's messages.
engine::String* GetSystemKey(UserPuzzle* puzzle) {
    if (!puzzle) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    return record_value::Read<engine::String>(puzzle->GetArgs(), kSystemKey, ArgsOwner(puzzle));
}
