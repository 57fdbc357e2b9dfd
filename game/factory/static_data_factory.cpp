/*
 * Turns a category name of the static data into a filled record. MakerForCategory finds the
 * category's creation function in a constant table, and Make calls it and initialises the new
 * record from the dictionary; MakeStaticDataByParentKeyByData chains the two for a single record.
 * No state is kept between calls.
 */
#include "factory/static_data_factory.h"

#include <cstring>

#include "model/static/achievement_static.h"
#include "model/static/action_static.h"
#include "model/static/article_static.h"
#include "model/static/character_static.h"
#include "model/static/episode_static.h"
#include "model/static/event_static.h"
#include "model/static/item_static.h"
#include "model/static/mission_static.h"
#include "model/static/note_static.h"
#include "model/static/place_static.h"
#include "model/static/puzzle_static.h"
#include "model/static/question_static.h"
#include "model/static/script_static.h"
#include "model/static/tutorial_static.h"
#include "utils/assert_util.h"

namespace {

// C++ gives no pointer to a constructor, so each instantiation wraps one in a plain function that
// fits Maker.
template <class T>
AbstractStaticData* New() {
    return new T;
}

struct CategoryClass {
    const char* category;
    StaticDataFactory::Maker maker;
};

// A category gets a record class only through an entry here. Names must match exactly, including
// case: "Items" would not find "items".
const CategoryClass kCategories[] = {
    {"episodes", &New<EpisodeStatic>},
    {"missions", &New<MissionStatic>},
    {"events", &New<EventStatic>},
    {"actions", &New<ActionStatic>},
    {"scripts", &New<ScriptStatic>},
    {"questions", &New<QuestionStatic>},
    {"articles", &New<ArticleStatic>},
    {"notes", &New<NoteStatic>},
    {"items", &New<ItemStatic>},
    {"places", &New<PlaceStatic>},
    {"characters", &New<CharacterStatic>},
    {"puzzles", &New<PuzzleStatic>},
    {"achievements", &New<AchievementStatic>},
    {"tutorials", &New<TutorialStatic>},
};

}  // namespace

StaticDataFactory::Maker StaticDataFactory::MakerForCategory(const char* category) {
    if (!category) return nullptr;
    for (const CategoryClass& entry : kCategories)
        if (std::strcmp(entry.category, category) == 0) return entry.maker;
    return nullptr;
}

AbstractStaticData* StaticDataFactory::Make(Maker maker, const char* category, engine::Dictionary* data) {
    // Comes before the dictionary check, so a raw category returns null quietly even when its data
    // is null.
    if (!maker) return nullptr;
    if (!data) PM_FAILED_CHECK("factory/static_data_factory");
    AbstractStaticData* record = maker();
    record->initByParentKeyByData(category, data);
    return record;
}

AbstractStaticData* StaticDataFactory::MakeStaticDataByParentKeyByData(const char* category,
                                                                       engine::Dictionary* data) const {
    return Make(MakerForCategory(category), category, data);
}
