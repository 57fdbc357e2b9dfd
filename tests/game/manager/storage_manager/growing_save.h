#pragma once

// The save that the crash test's writer child writes at its n-th step: the
// step number in the player record and a window of the latest note records,
// so the file grows and then keeps changing.

#include <algorithm>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

namespace save_crash {

constexpr int kNoteWindow = 300;

// Autoreleased.
inline engine::Dictionary* GrowingSave(int step) {
    auto* save = engine::Dictionary::create();
    auto* users = engine::Dictionary::create();
    auto* player = engine::Dictionary::create();
    player->setObject(engine::String::create("user_entity_id"), "entity_id");
    player->setObject(engine::Integer::create(step), "save_count");
    users->setObject(player, "user_entity_id");
    save->setObject(users, "users");
    auto* notes = engine::Dictionary::create();
    for (int i = std::max(0, step - kNoteWindow); i < step; ++i) {
        const std::string id = "ep_1_note_" + std::to_string(i) + "_entity_id";
        auto* note = engine::Dictionary::create();
        note->setObject(engine::String::create(id), "entity_id");
        note->setObject(engine::String::create("written at step " + std::to_string(step)), "label");
        notes->setObject(note, id);
    }
    save->setObject(notes, "user_notes");
    return save;
}

// The step of a save written by GrowingSave; 0 for none.
inline int StepOf(engine::Dictionary* save) {
    auto* users = save ? engine::as<engine::Dictionary>(save->objectForKey("users")) : nullptr;
    auto* player = users ? engine::as<engine::Dictionary>(users->objectForKey("user_entity_id")) : nullptr;
    auto* step = player ? engine::as<engine::Integer>(player->objectForKey("save_count")) : nullptr;
    return step ? step->getValue() : 0;
}

}  // namespace save_crash
