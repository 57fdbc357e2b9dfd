/*
 * Builds the game's single data object and serves its callers. Start-up keeps a fixed order: the
 * instance is published, the sound hooks are set, the model is loaded, then the locale manager,
 * which reads the model's storage, then the story executor, which is handed the model, and last
 * the notification observers. The services mostly follow one path: model, player record, current
 * episode, and from there a place, a puzzle or a list. A gap on that path ends the call early with
 * an empty result. Changes go into the player's records; the cash and review services also rewrite
 * the save file.
 */
#include "controller/data_controller.h"

#include <climits>

#include "controller/event_action_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/user/User.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"
#include "utils/velto_android_interface.h"

namespace {

const char* const kSourcePath = "controller/data_controller";

// The first two names are observed here, the third is posted by FoldTopMenu(). Poster and observer
// meet by this text alone, so a name changed here must change at the other end too.
const char* const kNewInAchievement = "new_in_achievement";
const char* const kNewInBag = "new_in_bag";
const char* const kFoldTopMenu = "noti_fold_top_menu_layer";

// A frame this much taller than wide counts as a tall screen.
constexpr float kTallScreenRatio = 1.775f;

// Null on either side counts as different, even when both are null, so one missing key does not
// match another.
bool SameText(const char* a, const char* b) {
    return a && b && StringUtil::isEqual(a, b);
}

void PreloadEffects(engine::Array* names) {
    if (names) PMAudioEngine::SharedObject()->PreloadEffects(names);
}

// The sound service reads the switches from the player record and the
// ambient sound from the current place, and vibrates through the activity.
void ConnectSoundService() {
    // Starts from the hooks already set, so entries not assigned here keep their value. The
    // lambdas capture nothing and look the player up at call time, which is why LoadModel() can
    // run this before a model exists.
    PMAudioEngineHooks hooks = PMAudioEngine::hooks();
    hooks.load_switches = [](bool* bgm_on, bool* effect_on, bool* vibrate_on) {
        ModelManager* model = GameDataAccess::model();
        User* user = model ? model->user() : nullptr;
        // False, with the three outputs untouched, says that there was no player record to read.
        if (!user) return false;
        *bgm_on = user->bgm_on();
        *effect_on = user->effect_on();
        *vibrate_on = user->vibrate_on();
        return true;
    };
    hooks.save_switch = [](kPM_SOUND_SWITCH which, bool on) {
        ModelManager* model = GameDataAccess::model();
        User* user = model ? model->user() : nullptr;
        if (!user) return;
        switch (which) {
            case kPM_SOUND_SWITCH_BGM:
                user->set_bgm_on(on, true);
                break;
            case kPM_SOUND_SWITCH_EFFECT:
                user->set_effect_on(on, true);
                break;
            case kPM_SOUND_SWITCH_VIBRATE:
                user->set_vibrate_on(on, true);
                break;
        }
    };
    hooks.place_base_sound = []() -> std::string {
        ModelManager* model = GameDataAccess::model();
        User* user = model ? model->user() : nullptr;
        // No model, player, current episode, place or sound: each of these gaps ends in an empty
        // string.
        auto* episode = user ? engine::as<UserEpisode>(user->GetCurEpisode()) : nullptr;
        UserPlace* place = episode ? episode->GetCurUserPlace() : nullptr;
        const char* sound = place ? place->GetBaseSound() : nullptr;
        return sound ? sound : "";
    };
    hooks.vibrate = []() { VeltoAndroidInterface::SharedObject()->Vibrate(); };
    PMAudioEngine::SetHooks(hooks);
}

}  // namespace

DataController* DataController::instance_ = nullptr;

// A width of 0 or less answers false before the division. A frame 720 wide and 1280 high gives
// about 1.778 and is tall; 640 by 960 gives 1.5 and is not.
bool GenerateRatio(const engine::Size& size) {
    return size.width > 0 && size.height / size.width >= kTallScreenRatio;
}

// ---- the instance

DataController* DataController::SharedController() {
    if (instance_) return instance_;
    // Published before init: the data load reaches this instance.
    instance_ = new DataController;
    instance_->init();
    return instance_;
}

// The static pointer is cleared before the release, so the destructor runs with no instance
// published. Calling this without an instance does nothing.
void DataController::PurgeController() {
    DataController* controller = instance_;
    instance_ = nullptr;
    if (controller) controller->release();
}

DataController::DataController() = default;

DataController::~DataController() {
    // The observers go first, while the object is still whole; a notification posted later would
    // otherwise reach a destroyed object.
    RemoveFromNotiCenter();
    // Global access is reset only while it still points at this object's model; a model published
    // by someone else stays.
    if (GameDataAccess::model() == model_.get()) GameDataAccess::Reset();
    // Released in the reverse of the loading order: the executor works on the model, so it goes
    // before the model does.
    event_action_controller_.reset();
    locale_manager_.reset();
    model_.reset();
    is_fold_ = is_new_collection_ = is_new_bag_ = is_new_note_ = false;
}

bool DataController::init() {
    // The results are not looked at: a failed loader leaves its field empty
    // and the game goes on with what loaded.
    LoadModel();
    // This and the next loader must follow LoadModel(): the locale data and the executor's model
    // both come from model_.
    LoadLocaleManager();
    LoadEventActionController();
    AddToNotiCenter();
    return true;
}

bool DataController::LoadModel() {
    ConnectSoundService();
    engine::RefPtr<ModelManager> model = engine::RefPtr<ModelManager>::adopt(new ModelManager);
    // Published before its load: records built by it reach the model.
    set_model(model.get());
    // Set before init() so that it is there during the load. It receives one name while the sound
    // engine takes a list, hence the array of one.
    model->set_sound_preloader([](const char* effect_name) {
        engine::RefPtr<engine::Array> names = engine::RefPtr<engine::Array>::adopt(new engine::Array);
        names->addObject(engine::String::create(effect_name));
        PreloadEffects(names.get());
    });
    model->init();
    // True means that the field is set, not that the load worked: the field was filled before
    // init() ran.
    return static_cast<bool>(model_);
}

bool DataController::LoadLocaleManager() {
    engine::RefPtr<LocaleManager> locale = engine::RefPtr<LocaleManager>::adopt(new LocaleManager);
    StorageManager* storage = model_ ? model_->storage() : nullptr;
    // Without a locale file every look-up answers its key.
    locale->initWithLocaleData(storage ? storage->locale_data() : nullptr);
    set_locale_manager(locale.get());
    // The manager is held in two places, here and in GameDataAccess. Calling set_locale_manager()
    // on this object alone does not change the second one.
    GameDataAccess::set_locale_manager(locale.get());
    return static_cast<bool>(locale_manager_);
}

bool DataController::LoadEventActionController() {
    engine::RefPtr<EventActionController> controller =
        engine::RefPtr<EventActionController>::adopt(new EventActionController);
    set_event_action_controller(controller.get());
    controller->initWithModel(model_.get());
    return static_cast<bool>(event_action_controller_);
}

void DataController::set_model(ModelManager* model) {
    model_ = model;
}
void DataController::set_locale_manager(LocaleManager* locale_manager) {
    locale_manager_ = locale_manager;
}
void DataController::set_event_action_controller(EventActionController* controller) {
    event_action_controller_ = controller;
}

void DataController::AddToNotiCenter() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(this, engine::objectHandler(&DataController::OnNewInAchievement), kNewInAchievement);
    center.addObserver(this, engine::objectHandler(&DataController::OnNewInBag), kNewInBag);
}

void DataController::RemoveFromNotiCenter() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    // Mirrors AddToNotiCenter(): a name added there must be removed here as well, because the
    // destructor detaches the object through this method.
    center.removeObserver(this, kNewInAchievement);
    center.removeObserver(this, kNewInBag);
}

// The flag is set before the fold notice goes out, so a listener that reads it sees the new value.
void DataController::OnNewInAchievement(engine::Ref*) {
    set_is_new_collection(true);
    FoldTopMenu();
}

void DataController::OnNewInBag(engine::Ref*) {
    set_is_new_bag(true);
    FoldTopMenu();
}

void DataController::FoldTopMenu() {
    engine::NotificationCenter::shared().postNotification(kFoldTopMenu);
}

// Does nothing without a model or storage, so the services call it without a check of their own.
void DataController::Save() {
    StorageManager* storage = model_ ? model_->storage() : nullptr;
    if (storage) storage->SaveDataIntoJson();
}

// ---- episodes

engine::Array* DataController::GetEpisodeList() {
    User* user = model_ ? model_->user() : nullptr;
    // Without a player the caller gets an empty array rather than null and can loop over it
    // directly.
    return user ? user->GetUserEpisodeList() : engine::Array::create();
}

UserEpisode* DataController::GetCurEpisode() {
    User* user = model_ ? model_->user() : nullptr;
    return user ? engine::as<UserEpisode>(user->GetCurEpisode()) : nullptr;
}

// Common start of ContinueEpisode() and ReStartEpisode(). The id is written first and the episode
// read back; a null result is how an unknown id shows. The caller passes its own __func__, so a
// failed check names the public method and not this helper.
UserEpisode* DataController::SwitchToEpisode(const char* function, const char* episode_entity_id) {
    User* user = model_ ? model_->user() : nullptr;
    if (!user) {
        ReportFailedCheck(kSourcePath, function, __LINE__);
        return nullptr;
    }
    user->SetCurEpisode(episode_entity_id);
    UserEpisode* episode = GetCurEpisode();
    if (!episode) ReportFailedCheck(kSourcePath, function, __LINE__);
    return episode;
}

void DataController::ContinueEpisode(const char* episode_entity_id) {
    UserEpisode* episode = SwitchToEpisode(__func__, episode_entity_id);
    if (!episode) return;
    // A finished episode has no step to resume, so its newspaper is shown and no chain run begins.
    if (episode->is_complete()) {
        ShowArticle();
        return;
    }
    PreloadEffects(episode->GetSounds());
    // Emptied before the mission is loaded; otherwise actions run earlier would count as already
    // run and could end the new chain too soon.
    BeginChainRun();
    LoadNextMission(nullptr);
}

void DataController::ReStartEpisode(const char* episode_entity_id) {
    UserEpisode* episode = SwitchToEpisode(__func__, episode_entity_id);
    if (!episode) return;
    // Logged before the save data is deleted, because the state sent describes the progress about
    // to be dropped.
    LogNewGame();
    episode->DeleteSaveData();
    PreloadEffects(episode->GetSounds());
    BeginChainRun();
    LoadNextMission(nullptr);
}

// The two counts are independent. With three records, one complete with a clear time, one with
// just a clear time and one with neither, complete is 1 and cleared_once is 2. Both are zeroed
// first, so without a model they come back as 0.
void DataController::GetClearedEpisodeNum(unsigned int& complete, unsigned int& cleared_once) {
    complete = 0;
    cleared_once = 0;
    engine::Dictionary* episodes = model_ ? model_->GetUserDataDicByParentKey(UserEpisode::kKind) : nullptr;
    if (!episodes) return;
    episodes->forEachConst([&](const std::string&, engine::Ref* record) {
        const auto* episode = engine::as<UserEpisode>(record);
        if (!episode) return;
        if (episode->is_complete()) ++complete;
        if (episode->clear_time() != 0) ++cleared_once;
    });
}

// ---- place, music and lists

UserPlace* DataController::GetCurUserPlace() {
    UserEpisode* episode = GetCurEpisode();
    return episode ? episode->GetCurUserPlace() : nullptr;
}

const char* DataController::GetCurBGM() {
    UserEpisode* episode = GetCurEpisode();
    return episode ? episode->cur_bgm() : nullptr;
}

void DataController::SetCurBGM(const char* name) {
    if (UserEpisode* episode = GetCurEpisode()) episode->set_cur_bgm(name, true);
}

engine::Array* DataController::GetPlaceList() {
    UserEpisode* episode = GetCurEpisode();
    return episode ? episode->GetPlaceList() : engine::Array::create();
}

engine::Array* DataController::GetItemList() {
    engine::Array* items = engine::Array::create();
    UserPlace* place = GetCurUserPlace();
    // A missing current place is reported as a failed check, while a place without an item list,
    // below, quietly gives an empty result.
    if (!place) {
        PM_FAILED_CHECK(kSourcePath);
        return items;
    }
    engine::Array* ids = place->user_items();
    if (!ids) return items;
    for (engine::Ref* id : *ids) {
        // An item taken out of the game (story action 8) leaves its id in
        // the place's list; it is no longer in the place.
        auto* item = engine::as<UserItem>(
            model_->FindUserDataByParentKeyByEntityId(UserItem::kKind, engine::as<engine::String>(id)));
        if (item && item->state() >= 1) items->addObject(item);
    }
    return items;
}

engine::Array* DataController::GetBagItemList() {
    engine::Array* newest_first = engine::Array::create();
    UserEpisode* episode = GetCurEpisode();
    if (!episode) return newest_first;
    engine::Array* bag = episode->GetBagItemList();
    // The counter runs from count() down to 1 and reads index i - 1, so the unsigned value does
    // not pass below 0. A bag of a, b, c comes out as c, b, a, in a new array that leaves the
    // episode's order alone.
    for (std::size_t i = bag->count(); i > 0; --i) newest_first->addObject(bag->objectAtIndex(i - 1));
    return newest_first;
}

// ---- puzzles

UserPuzzle* DataController::GetUserPuzzleBySystemKey(const char* puzzle_key) {
    if (!model_ || !puzzle_key) return nullptr;
    return engine::as<UserPuzzle>(model_->FindUserDataByParentKeyBySystemKey(UserPuzzle::kKind, puzzle_key));
}

// A type 1 action carries a puzzle key as its target. For another type the target key means
// something else, so null is returned without a lookup.
UserPuzzle* DataController::GetUserPuzzleByUserAction(UserAction* action) {
    constexpr int kPuzzleAction = 1;
    if (!action || action->GetType() != kPuzzleAction) return nullptr;
    return GetUserPuzzleBySystemKey(action->GetTargetKey());
}

// Unlike GetItemList(), this returns null and not an empty array when the key is missing or the
// episode unknown, so check the result before looping. The named episode need not be the current
// one.
engine::Array* DataController::GetUserPuzzlesByEpisodeKey(const char* episode_key, bool played_only,
                                                          bool cleared_only) {
    if (!episode_key) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    auto* episode = model_ ? engine::as<UserEpisode>(
                                 model_->FindUserDataByParentKeyBySystemKey(UserEpisode::kKind, episode_key))
                           : nullptr;
    return episode ? episode->GetPuzzleList(played_only, cleared_only) : nullptr;
}

// ---- game cash

int DataController::GetGameCash() {
    User* user = model_ ? model_->user() : nullptr;
    return user ? user->GetGameCash() : 0;
}

bool DataController::IncreaseCash(unsigned int amount) {
    return ChangeCash(static_cast<long long>(amount));
}

// The amount is widened before the minus sign is applied; negating the unsigned 5 itself would
// give 4294967291.
bool DataController::DecreaseCash(unsigned int amount) {
    return ChangeCash(-static_cast<long long>(amount));
}

// With a cash of 100, a delta of -150 sums to -50 and is refused with nothing stored; a delta of
// 50 stores 150 and rewrites the save file.
bool DataController::ChangeCash(long long delta) {
    User* user = model_ ? model_->user() : nullptr;
    if (!user) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    // A missing cash entry is reported but does not stop the change; the sum goes on from what
    // GetGameCash() answers.
    if (!user->game_cash()) PM_FAILED_CHECK(kSourcePath);
    // Wide and signed: no amount wraps the sum around.
    const long long cash = static_cast<long long>(user->GetGameCash()) + delta;
    // At 2147483647, adding 1 gives 2147483648 in the wide type, which is above INT_MAX and
    // refused.
    if (cash < 0 || cash > INT_MAX) return false;
    user->set_game_cash(engine::Integer::create(static_cast<int>(cash)), true);
    Save();
    return true;
}

void DataController::SetGameCash(int value) {
    if (User* user = model_ ? model_->user() : nullptr)
        user->set_game_cash(engine::Integer::create(value), true);
}

// ---- review, tutorials

bool DataController::IsCompleteReview() {
    User* user = model_ ? model_->user() : nullptr;
    return user && user->review();
}

void DataController::SetCompleteReview() {
    User* user = model_ ? model_->user() : nullptr;
    if (!user) return;
    user->set_review(true, true);
    Save();
}

bool DataController::IsCompletedTutorial(const char* tutorial_key) {
    User* user = model_ ? model_->user() : nullptr;
    // A missing player or a null key counts as not completed.
    return user && tutorial_key && user->IsCompleteTutorial(tutorial_key);
}

void DataController::AddToCompletedTutorial(const char* tutorial_key) {
    User* user = model_ ? model_->user() : nullptr;
    if (user && tutorial_key) user->AddToCompleteTutorials(tutorial_key);
}

// ---- analytics

void DataController::LogNewGame() {
    UserEpisode* episode = GetCurEpisode();
    if (!episode) return;
    // The first-mission test comes before the complete test. Episode 3 on a later mission and not
    // complete sends "ep3_new_game" with ing = 1; on its first mission, or without a current one,
    // it sends new = 1.
    UserMission* mission = episode->GetCurUserMission();
    const char* state = "ing";
    if (!mission || SameText(mission->system_key(), episode->GetFirstMissionKey()))
        state = "new";
    else if (episode->is_complete())
        state = "done";
    AnalyticsBridge::Current().LogEvent(engine::formatString("ep%d_new_game", episode->GetOrder()),
                                        {{state, "1"}});
}

void DataController::LogEndGame() {
    UserEpisode* episode = GetCurEpisode();
    if (!episode) return;
    AnalyticsBridge::Current().LogEvent(engine::formatString("ep%d_new_game", episode->GetOrder()));
}
