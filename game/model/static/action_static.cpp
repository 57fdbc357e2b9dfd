/*
 * Reads a story action from its dictionary and links it to the following one by key, so a chain is
 * walked by calling GetNextActionStatic until it gives none.
 */
#include "model/static/action_static.h"

#include "model/static/static_field_table.h"

void ActionStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<ActionStatic> kFields[] = {
        {"type", &ActionStatic::set_type},
        {"target_key", &ActionStatic::set_target_key},
        {"target_value", &ActionStatic::set_target_value},
        {"value_str", &ActionStatic::set_value_str},
        {"next_action", &ActionStatic::set_next_action},
    };
    ReadStaticFields(*this, data, kFields);
}

ActionStatic* ActionStatic::GetNextActionStatic() const {
    // The end of a chain is normal data, so it skips the lookup.
    if (!next_action_.filled()) return nullptr;
    return FindStatic<ActionStatic>("actions", next_action());
}
