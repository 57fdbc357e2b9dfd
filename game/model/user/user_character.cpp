/*
 * Keeps the list of portrait numbers seen for one character and passes picture and text questions
 * on to the character's static data. UnMarshall copies a saved list in and then syncs once;
 * AddImageNo later changes that same array in place without a sync, so it depends on the save
 * entry sharing the array. A list has to be in place, from LoadContainer or the setter, before a
 * number is added. The static getters keep no result: each looks the static character up again and
 * answers null, zero or false without it.
 */
#include "model/user/user_character.h"

#include <string>

#include "model/static/character_static.h"
#include "model/user/user_record_support.h"

const char* const UserCharacter::kKind = "user_characters";

namespace {

const char* const kSourcePath = "model/user/user_character";

const std::string kImageNoList = "image_no_list";

}  // namespace

UserCharacter::~UserCharacter() = default;

const std::vector<std::string>& UserCharacter::SaveKeys() const {
    // Built on the first call and then shared by all records. The key is spelled out again here,
    // so a rename has to change kImageNoList as well.
    static const std::vector<std::string> keys = SaveKeysWith({"image_no_list"});
    return keys;
}

// ---- life cycle

void UserCharacter::LoadContainer() {
    image_no_list_ = user_record::NewArray();
}

engine::Dictionary* UserCharacter::MakeObjectToDic() {
    engine::Dictionary* dic = AbstractUserData::MakeObjectToDic();
    user_record::PutArray(dic, kImageNoList, image_no_list());
    return dic;
}

void UserCharacter::UnMarshall(engine::Dictionary* data) {
    if (!data) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const record_value::Owner owner = SaveOwner(kKind);
    // Without a saved list the record keeps the one it has. The copy's temporary owner lives until
    // the end of the statement, long enough for the setter to take its own reference.
    if (const auto* saved = record_value::Read<engine::Array>(data, kImageNoList, owner))
        set_image_no_list(user_record::CopyList<engine::Integer>(saved, kImageNoList, owner).get(), false);
    // The save entry must hold the record's own list, not the copy read
    // here, or portraits seen after this start would never reach the file.
    Sync();
}

void UserCharacter::Sync() {
    user_record::SyncToModel(kKind, this, kSourcePath);
}

// ---- members

void UserCharacter::set_image_no_list(engine::Array* list, bool sync) {
    // Handing back the held array returns before the sync too, so in-place changes are not synced
    // this way.
    if (image_no_list_.get() == list) return;
    image_no_list_ = list;
    if (sync) Sync();
}

void UserCharacter::AddImageNo(int image_no) {
    if (!image_no_list_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    engine::Array* list = image_no_list();
    for (std::size_t i = 0; i < list->count(); ++i) {
        const auto* listed = engine::as<engine::Integer>(list->objectAtIndex(i));
        // Entries below the new number are passed over, as is anything that is not an Integer.
        // With 1, 3, 5 listed, adding 4 stops at 5 and inserts at index 2, giving 1, 3, 4, 5;
        // adding 3 stops at the equal entry and changes nothing; adding 6 runs off the end and is
        // appended.
        if (!listed || listed->getValue() < image_no) continue;
        if (listed->getValue() == image_no) return;
        list->insertObject(engine::Integer::create(image_no), i);
        return;
    }
    list->addObject(engine::Integer::create(image_no));
}

const char* UserCharacter::GetCollectionBgImageName() const {
    // The name is made from the key alone; the static character is looked up just to refuse a
    // record without one.
    if (!PM_STATIC_OF(CharacterStatic, kSourcePath)) return nullptr;
    return engine::String::createWithFormat("%s_collection_bg.png", system_key())->getCString();
}

// ---- the static character

const char* UserCharacter::GetAtlasName(int image_no) const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetAtlasName(image_no) : nullptr;
}

const char* UserCharacter::GetImageNameByImageNumber(int image_no) const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetImageName(image_no) : nullptr;
}

const char* UserCharacter::GetCardImageName() const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetCardImageName() : nullptr;
}

const char* UserCharacter::GetName() const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetName() : nullptr;
}

const char* UserCharacter::GetJob() const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetJob() : nullptr;
}

int UserCharacter::GetImageIdx(int image_no) const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    // A 0 from here may also be the static character's own answer.
    return character ? character->GetImageIdx(image_no) : 0;
}

bool UserCharacter::GetImageExists() const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character && character->image_exists();
}

float UserCharacter::GetEyeY() const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetEyeY() : 0.0f;
}

float UserCharacter::GetMouthY() const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetMouthY() : 0.0f;
}

int UserCharacter::GetEyeAnim(int image_no) const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetEyeAnim(image_no) : 0;
}

int UserCharacter::GetMouthAnim(int image_no) const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character ? character->GetMouthAnim(image_no) : 0;
}

bool UserCharacter::IsAtlasImage(int image_no) const {
    const CharacterStatic* character = PM_STATIC_OF(CharacterStatic, kSourcePath);
    return character && character->IsAtlasImage(image_no);
}
