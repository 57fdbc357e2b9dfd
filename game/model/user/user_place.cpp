/*
 * Keeps what can change about a place: its lock, its picture number, the ids of its items and the
 * key of its current script. The values come from the save entry or the static place, and the
 * setters write them back when asked to sync. Items and script are held by id and key and looked
 * up in the model when needed. Name, thumbnails and base sound come straight from the static
 * place.
 */
#include "model/user/user_place.h"

#include <string>

#include "model/static/place_static.h"
#include "model/static/script_static.h"
#include "model/user/user_item.h"
#include "model/user/user_record_support.h"

const char* const UserPlace::kKind = "user_places";

namespace {

const char* const kSourcePath = "model/user/user_place";

const std::string kIsLocked = "is_locked";
const std::string kImageNo = "image_no";
const std::string kUserItems = "user_items";
const std::string kCurScriptKey = "cur_script_key";

}  // namespace

UserPlace::~UserPlace() = default;

const std::vector<std::string>& UserPlace::SaveKeys() const {
    // Built once and shared by all places; a key added to MakeObjectToDic and UnMarshall belongs
    // here too.
    static const std::vector<std::string> keys =
        SaveKeysWith({"is_locked", "image_no", "user_items", "cur_script_key"});
    return keys;
}

// ---- life cycle

void UserPlace::LoadContainer() {
    user_items_ = user_record::NewArray();
}

engine::Dictionary* UserPlace::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutFlag(dic, kIsLocked, is_locked());
    user_record::PutInt(dic, kImageNo, image_no());
    // The entry gets a copy of the list, so an id added to user_items() in place is not in the
    // entry until the next Sync. UserMission shares its lists instead.
    user_record::PutArrayCopy(dic, kUserItems, user_items());
    user_record::PutText(dic, kCurScriptKey, cur_script_key());
    return dic;
}

void UserPlace::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // The starting value is not a default for the place: without a saved flag, is_locked_ stays as
    // it was.
    bool locked = true;
    if (user_record::ReadFlag(data, kIsLocked, owner, &locked)) set_is_locked(locked, false);
    int image_no = 0;
    if (record_value::ReadInt(data, kImageNo, owner, &image_no)) set_image_no(image_no, false);
    // The ids are copied into a list of the place's own, so later changes to it do not alter the
    // entry being read.
    if (const auto* saved = record_value::Read<engine::Array>(data, kUserItems, owner))
        set_user_items(user_record::CopyList<engine::String>(saved, kUserItems, owner).get(), false);
    if (const char* key = record_value::ReadText(data, kCurScriptKey, owner)) set_cur_script_key(key, false);
}

void UserPlace::UnMarshallWithStaticData() {
    const PlaceStatic* place = PM_STATIC_OF(PlaceStatic, kSourcePath);
    ModelManager* model = PM_MODEL(kSourcePath);
    if (!place || !model) return;
    // The lock is not set from the static place; it keeps the value the record already has.
    set_image_no(place->image_no(), false);
    // The fill needs an existing array, which is missing if LoadContainer has not run or the list
    // was dropped.
    if (!user_items_) user_items_ = user_record::NewArray();
    model->FillEntityIdsByUserParentBySystemKeys(user_items(), UserItem::kKind, place->items());
    set_cur_script_key(place->script_key(), false);
}

void UserPlace::Sync() {
    user_record::SyncToModel(kKind, this, kSourcePath);
}

void UserPlace::Delete() {
    // The items go first, while the list still has their ids. The members are then cleared without
    // a sync.
    if (ModelManager* model = PM_MODEL(kSourcePath))
        model->RemoveUserDataByParentKeyByEntityIds(UserItem::kKind, user_items());
    set_user_items(nullptr, false);
    set_is_locked(false, false);
    set_image_no(0, false);
    set_cur_script_key(nullptr, false);
}

// ---- members

void UserPlace::set_is_locked(bool locked, bool sync) {
    is_locked_ = locked;
    if (sync) Sync();
}

void UserPlace::set_image_no(int image_no, bool sync) {
    image_no_ = image_no;
    if (sync) Sync();
}

void UserPlace::set_user_items(engine::Array* ids, bool sync) {
    // The same array again does nothing, not even a sync, so a list changed in place needs a
    // direct call of Sync.
    if (user_items_.get() == ids) return;
    user_items_ = ids;
    if (sync) Sync();
}

void UserPlace::set_cur_script_key(const char* key, bool sync) {
    cur_script_key_.set(key);
    if (sync) Sync();
}

// ---- queries

UserItem* UserPlace::GetUserItemBySystemKey(const char* key) const {
    // A place without items answers at once, without asking the model. Otherwise the place's own
    // ids are passed along with the key, as the list to look in.
    if (!key || !user_items() || user_items()->empty()) return nullptr;
    ModelManager* model = PM_MODEL(kSourcePath);
    return model ? engine::as<UserItem>(model->GetUserDataByEntityIDsByParentKeyBySystemKey(
                       user_items(), UserItem::kKind, key))
                 : nullptr;
}

ScriptStatic* UserPlace::GetCurScriptStatic() const {
    // Having no current script is an ordinary state, so it returns null before the model is asked
    // for.
    if (!cur_script_key_.filled()) return nullptr;
    ModelManager* model = PM_MODEL(kSourcePath);
    return model ? engine::as<ScriptStatic>(model->FindStaticDataBySystemKey("scripts", cur_script_key()))
                 : nullptr;
}

const char* UserPlace::GetImageName() const {
    // The static place is tested but not used. Key "hall" with image number 1 gives "hall_1.png";
    // the text belongs to a temporary engine string, so copy it to keep it.
    if (!PM_STATIC_OF(PlaceStatic, kSourcePath)) return nullptr;
    return engine::String::createWithFormat("%s_%d.png", system_key(), image_no())->getCString();
}

// ---- the static place

const char* UserPlace::GetName() const {
    const PlaceStatic* place = PM_STATIC_OF(PlaceStatic, kSourcePath);
    return place ? place->GetName() : nullptr;
}

const char* UserPlace::GetActiveThumbImageName() const {
    const PlaceStatic* place = PM_STATIC_OF(PlaceStatic, kSourcePath);
    return place ? place->GetActiveThumbImageName() : nullptr;
}

const char* UserPlace::GetInActiveThumbImageName() const {
    const PlaceStatic* place = PM_STATIC_OF(PlaceStatic, kSourcePath);
    return place ? place->GetInActiveThumbImageName() : nullptr;
}

const char* UserPlace::GetBaseSound() const {
    const PlaceStatic* place = PM_STATIC_OF(PlaceStatic, kSourcePath);
    // Depends on the static place alone; neither the lock nor the current script changes it.
    return place ? place->base_sound() : nullptr;
}
