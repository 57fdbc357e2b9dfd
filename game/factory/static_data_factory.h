#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class AbstractStaticData;

// Maps a category of the static data file to its record class.
class StaticDataFactory : public engine::Ref {
public:
    // A new record with one reference owned by the caller.
    using Maker = AbstractStaticData* (*)();

    // A record of the category's class built from its dictionary
    // (initByParentKeyByData); null for a category without a class ("general",
    // "sound_cache" and any other raw category). A null dictionary is a
    // failed check. The caller owns the record.
    AbstractStaticData* MakeStaticDataByParentKeyByData(const char* category, engine::Dictionary* data) const;

    // The maker of the category's class; null for a raw category. Lets a
    // caller building a whole category look the class up once.
    static Maker MakerForCategory(const char* category);
    // Builds a record with a maker from MakerForCategory.
    static AbstractStaticData* Make(Maker maker, const char* category, engine::Dictionary* data);
};
