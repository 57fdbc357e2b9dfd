/*
 * Fills a mission from its dictionary by pairing keys with setters; a new field needs an entry in
 * the table to be loaded.
 */
#include "model/static/mission_static.h"

#include "model/static/static_field_table.h"

void MissionStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<MissionStatic> kFields[] = {
        {"is_auto", &MissionStatic::set_is_auto},
        {"event_count", &MissionStatic::set_event_count},
        {"events", &MissionStatic::set_events},
        {"next_missions", &MissionStatic::set_next_missions},
    };
    ReadStaticFields(*this, data, kFields);
}
