/*
 * Holds what can change about an item during play, its state and its use place, and leaves the
 * rest to the static item. Both values start from the static record or come back from the save
 * entry, with sync off. The state number goes into the picture's file name, so set_state also
 * changes what GetImageName returns.
 */
#include "model/user/user_item.h"

#include <string>

#include "model/static/item_static.h"
#include "model/user/user_record_support.h"

const char* const UserItem::kKind = "user_items";

namespace {

const char* const kSourcePath = "model/user/user_item";

const std::string kState = "state";
const std::string kUsePlace = "use_place";

}  // namespace

UserItem::~UserItem() = default;

const std::vector<std::string>& UserItem::SaveKeys() const {
    // Built once and shared by all items; the names must match the keys in MakeObjectToDic and
    // UnMarshall.
    static const std::vector<std::string> keys = SaveKeysWith({"state", "use_place"});
    return keys;
}

// ---- life cycle

engine::Dictionary* UserItem::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutInt(dic, kState, state());
    user_record::PutText(dic, kUsePlace, use_place());
    return dic;
}

void UserItem::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // The local is passed on only when the read succeeds, so an entry without the key leaves the
    // member unchanged.
    int state = 0;
    if (record_value::ReadInt(data, kState, owner, &state)) set_state(state, false);
    if (const char* key = record_value::ReadText(data, kUsePlace, owner)) set_use_place(key, false);
}

void UserItem::UnMarshallWithStaticData() {
    const ItemStatic* item = PM_STATIC_OF(ItemStatic, kSourcePath);
    if (!item) return;
    set_state(item->init_state(), false);
    // An item with no static use place passes null, which clears any earlier one.
    set_use_place(item->use_place(), false);
}

void UserItem::Sync() {
    user_record::SyncToModel(kKind, this, kSourcePath);
}

void UserItem::Delete() {
    // Neither setter syncs, so this clearing does not reach the save dictionary from here.
    set_state(0, false);
    set_use_place(nullptr, false);
}

// ---- members

void UserItem::set_state(int state, bool sync) {
    state_ = state;
    if (sync) Sync();
}

void UserItem::set_use_place(const char* key, bool sync) {
    use_place_.set(key);
    if (sync) Sync();
}

const char* UserItem::GetImageName() const {
    // The static item is tested but not used; the name is built from the record's own key and
    // state. Key "lamp" in state 2 gives "lamp_2.png". The text belongs to an autoreleased string,
    // so a caller that keeps it must copy it.
    if (!PM_STATIC_OF(ItemStatic, kSourcePath)) return nullptr;
    return engine::String::createWithFormat("%s_%d.png", system_key(), state())->getCString();
}

// ---- the static item

const char* UserItem::GetBagImageName() const {
    const ItemStatic* item = PM_STATIC_OF(ItemStatic, kSourcePath);
    // Takes no account of state(), unlike GetImageName.
    return item ? item->GetBagImageName() : nullptr;
}

const char* UserItem::GetName() const {
    const ItemStatic* item = PM_STATIC_OF(ItemStatic, kSourcePath);
    return item ? item->GetName() : nullptr;
}

const char* UserItem::GetDesc() const {
    const ItemStatic* item = PM_STATIC_OF(ItemStatic, kSourcePath);
    return item ? item->GetDesc() : nullptr;
}

const char* UserItem::GetPlace() const {
    const ItemStatic* item = PM_STATIC_OF(ItemStatic, kSourcePath);
    return item ? item->place() : nullptr;
}
