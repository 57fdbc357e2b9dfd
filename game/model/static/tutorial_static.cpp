/*
 * Reads one tutorial step from its data record and finds the step that follows it. A table pairs
 * each key with its setter, and ReadStaticFields chooses how to read a value from the setter's
 * parameter type. The steps form a chain through their next_tutorial keys, resolved at each call
 * of GetNextTutorial.
 */
#include "model/static/tutorial_static.h"

#include "model/static/static_field_table.h"
#include "utils/assert_util.h"

void TutorialStatic::UnMarshalling(engine::Dictionary* data) {
    // Built on the first call and shared by all steps. The setter's type decides the reading: a 2
    // reaches a bool setter as true and an int setter as 2.
    static const StaticField<TutorialStatic> kFields[] = {
        {"next_tutorial", &TutorialStatic::set_next_tutorial},
        {"show_view", &TutorialStatic::set_show_view},
        {"character_type", &TutorialStatic::set_character_type},
        {"character_position", &TutorialStatic::set_character_position},
        {"bubble_type", &TutorialStatic::set_bubble_type},
        {"bubble_position", &TutorialStatic::set_bubble_position},
        {"arrow_type", &TutorialStatic::set_arrow_type},
        {"arrow_angle", &TutorialStatic::set_arrow_angle},
        {"block_type", &TutorialStatic::set_block_type},
        {"hole_type", &TutorialStatic::set_hole_type},
        {"item", &TutorialStatic::set_item},
        {"place", &TutorialStatic::set_place},
        {"script", &TutorialStatic::set_script},
        {"search", &TutorialStatic::set_search},
        {"move", &TutorialStatic::set_move},
        {"bag", &TutorialStatic::set_bag},
        {"fold", &TutorialStatic::set_fold},
        {"note", &TutorialStatic::set_note},
        {"collection", &TutorialStatic::set_collection},
        {"collection_puzzle", &TutorialStatic::set_collection_puzzle},
        {"collection_character", &TutorialStatic::set_collection_character},
        {"collection_achievement", &TutorialStatic::set_collection_achievement},
        {"collection_close", &TutorialStatic::set_collection_close},
        {"puzzle_scroll", &TutorialStatic::set_puzzle_scroll},
        {"puzzle_hint", &TutorialStatic::set_puzzle_hint},
        {"puzzle_pass", &TutorialStatic::set_puzzle_pass},
        {"puzzle_confirm", &TutorialStatic::set_puzzle_confirm},
        {"puzzle_share", &TutorialStatic::set_puzzle_share},
        {"puzzle_close", &TutorialStatic::set_puzzle_close},
    };
    // ReadStaticFields would return on null without a report, so the missing data is reported here
    // and the step keeps its defaults.
    if (!data) {
        PM_FAILED_CHECK("model/static/tutorial_static");
        return;
    }
    ReadStaticFields(*this, data, kFields);
}

TutorialStatic* TutorialStatic::GetNextTutorial() const {
    if (!next_tutorial_.filled()) return nullptr;
    return FindStatic<TutorialStatic>("tutorials", next_tutorial());
}
