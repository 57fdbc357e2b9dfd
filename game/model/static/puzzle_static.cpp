/*
 * Loads a puzzle's common fields and keeps the source dictionary itself, so that keys special to
 * one kind of puzzle stay reachable through args. Texts are looked up under the puzzle's own key,
 * and the fail action is resolved through the model on request.
 */
#include "model/static/puzzle_static.h"

#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/static_field_table.h"

void PuzzleStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<PuzzleStatic> kFields[] = {
        {"type", &PuzzleStatic::set_type},
        {"hint", &PuzzleStatic::set_hint},
        {"character_key", &PuzzleStatic::set_character_key},
        {"fail_action", &PuzzleStatic::set_fail_action},
        {"share_key", &PuzzleStatic::set_share_key},
        {"s_url", &PuzzleStatic::set_s_url},
        {"hidden", &PuzzleStatic::set_hidden},
        {"hint_coin", &PuzzleStatic::set_hint_coin},
        {"solve_coin", &PuzzleStatic::set_solve_coin},
        {"retry", &PuzzleStatic::set_retry},
        {"undo", &PuzzleStatic::set_undo},
    };
    // Keeps the same dictionary, not a copy, so later changes to it show through args().
    set_args(data);
    ReadStaticFields(*this, data, kFields);
}

const char* PuzzleStatic::GetTitle() const {
    return LocalizedText("ptitle", KeyOrEmpty());
}

const char* PuzzleStatic::GetDesc() const {
    return LocalizedText("pdesc", KeyOrEmpty());
}

AbstractStaticData* PuzzleStatic::GetFailAction() const {
    ModelManager* model = GameDataAccess::model();
    if (!fail_action() || !model) return nullptr;
    // The search goes by key alone, so the result has the base type and the caller must check
    // which kind of record it got.
    return model->FindStaticDataBySystemKey(fail_action());
}
