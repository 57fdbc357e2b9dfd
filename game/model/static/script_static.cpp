/*
 * Fills a dialogue line from its data record and follows its keys to other records: the next line,
 * the speaker and the shown character. Each key is kept as text and looked up only when asked, so
 * a line can be read before the records it names. The characters are reached through the
 * ModelManager, and a key that is not filled ends the lookup before the manager is touched.
 */
#include "model/static/script_static.h"

#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/character_static.h"
#include "model/static/static_field_table.h"
#include "model/user/abstract_user_data.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "model/static/script_static";
const char* const kCharacterKind = "user_characters";

ModelManager* Model() {
    ModelManager* model = GameDataAccess::model();
    // The check reports the missing manager, but null is still returned, so callers test the
    // result.
    if (!model) PM_FAILED_CHECK(kSourcePath);
    return model;
}

}  // namespace

void ScriptStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<ScriptStatic> kFields[] = {
        {"character", &ScriptStatic::set_character},
        {"showing", &ScriptStatic::set_showing},
        {"hidden", &ScriptStatic::set_hidden},
        {"image_no", &ScriptStatic::set_image_no},
        {"feel", &ScriptStatic::set_feel},
        {"sound", &ScriptStatic::set_sound},
        {"vibration", &ScriptStatic::set_vibration},
        {"new_effect", &ScriptStatic::set_new_effect},
        {"next_script", &ScriptStatic::set_next_script},
    };
    // Null data leaves the defaults in place, as ReadStaticFields returns at once.
    ReadStaticFields(*this, data, kFields);
}

const char* ScriptStatic::Script() const {
    return LocalizedText("script", KeyOrEmpty());
}

ScriptStatic* ScriptStatic::GetNextScript() const {
    if (!next_script_.filled()) return nullptr;
    return FindStatic<ScriptStatic>("scripts", next_script());
}

AbstractUserData* ScriptStatic::GetTalkingCharacter() const {
    if (!character_.filled()) return nullptr;
    ModelManager* model = Model();
    if (!model) return nullptr;
    // Looked up before loading, since a load makes a new record that replaces a stored one with
    // the same entity id.
    if (AbstractUserData* found = model->FindUserDataByParentKeyBySystemKey(kCharacterKind, character()))
        return found;
    return model->LoadUserDataByParentKeyBySystemKey(kCharacterKind, character());
}

AbstractUserData* ScriptStatic::FindShowingCharacter() const {
    if (!showing_.filled()) return nullptr;
    ModelManager* model = Model();
    return model ? model->FindUserDataByParentKeyBySystemKey(kCharacterKind, showing()) : nullptr;
}

AbstractUserData* ScriptStatic::LoadShowingCharacter() const {
    if (!showing_.filled()) return nullptr;
    ModelManager* model = Model();
    return model ? model->LoadUserDataByParentKeyBySystemKey(kCharacterKind, showing()) : nullptr;
}

// Asking for the name can create and store the speaker's record, through GetTalkingCharacter;
// Title does the same.
const char* ScriptStatic::Name() const {
    AbstractUserData* speaker = GetTalkingCharacter();
    const CharacterStatic* character =
        speaker ? engine::as<CharacterStatic>(speaker->static_data()) : nullptr;
    return character ? character->GetName() : "";
}

const char* ScriptStatic::Title() const {
    AbstractUserData* speaker = GetTalkingCharacter();
    const CharacterStatic* character =
        speaker ? engine::as<CharacterStatic>(speaker->static_data()) : nullptr;
    return character ? character->GetJob() : "";
}
