#pragma once

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class AbstractUserData;

// Maps a record kind of the save file to its save record class, through a
// table of the kinds whose classes exist.
class UserDataFactory : public engine::Ref {
public:
    // A new, uninitialised record with one reference owned by the caller.
    using Maker = AbstractUserData* (*)();

    // Starts with the built-in kinds.
    UserDataFactory();

    // A new, uninitialised record of the kind's class; null for a kind
    // without a class.
    AbstractUserData* NewUserDataByParentKey(const char* kind) const;
    // NewUserDataByParentKey, then initByData. A null kind or dictionary is
    // a failed check. The caller owns the record.
    AbstractUserData* MakeUserDataByParentKeyByData(const char* kind, engine::Dictionary* data) const;
    // Null when either text is null or empty; otherwise
    // NewUserDataByParentKey, then initBySystemKey. The caller owns the
    // record.
    AbstractUserData* MakeUserDataByParentKeyBySystemKey(const char* kind, const char* system_key) const;

    // Whether the kind has a class.
    bool HasKind(const char* kind) const;

    // Gives this factory the class of a kind, replacing an earlier one.
    void RegisterKind(const char* kind, Maker maker);

private:
    struct KindClass {
        std::string kind;
        Maker maker;
    };
    std::vector<KindClass> kinds_;
};
