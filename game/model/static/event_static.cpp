/*
 * Loads an event and resolves the first action of its chain; the later ones are reached through
 * ActionStatic::GetNextActionStatic.
 */
#include "model/static/event_static.h"

#include "model/static/action_static.h"
#include "model/static/static_field_table.h"

void EventStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<EventStatic> kFields[] = {
        {"source_type", &EventStatic::set_source_type},
        {"source_key", &EventStatic::set_source_key},
        {"type", &EventStatic::set_type},
        {"mode", &EventStatic::set_mode},
        {"check_num", &EventStatic::set_check_num},
        {"required", &EventStatic::set_required},
        {"repeat", &EventStatic::set_repeat},
        {"action_key", &EventStatic::set_action_key},
    };
    ReadStaticFields(*this, data, kFields);
}

ActionStatic* EventStatic::GetAction() const {
    // Only a null key ends here; an empty one still goes to the lookup.
    if (!action_key()) return nullptr;
    return FindStatic<ActionStatic>("actions", action_key());
}
