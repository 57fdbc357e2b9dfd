/*
 * Fills an episode from its dictionary through a table that pairs keys with setters, and builds
 * its title key and thumbnail name from the record's own key.
 */
#include "model/static/episode_static.h"

#include "model/static/static_field_table.h"

void EpisodeStatic::UnMarshalling(engine::Dictionary* data) {
    // Static, so the table is built once and shared by later loads. A new field needs an entry
    // here as well as a setter.
    static const StaticField<EpisodeStatic> kFields[] = {
        {"order", &EpisodeStatic::set_order},
        {"first_mission", &EpisodeStatic::set_first_mission},
        {"first_place", &EpisodeStatic::set_first_place},
        {"article", &EpisodeStatic::set_article},
        {"prologue", &EpisodeStatic::set_prologue},
        {"epilogue", &EpisodeStatic::set_epilogue},
        {"places", &EpisodeStatic::set_places},
        {"puzzles", &EpisodeStatic::set_puzzles},
        {"sounds", &EpisodeStatic::set_sounds},
    };
    ReadStaticFields(*this, data, kFields);
}

const char* EpisodeStatic::GetHeadLine() const {
    return LocalizedText("episode", KeyWithSuffix("_title")->getCString());
}

const char* EpisodeStatic::GetPictureName() const {
    return KeyWithSuffix("_thumb.png")->getCString();
}
