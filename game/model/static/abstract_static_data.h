#pragma once

#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/Values.h"
#include "utils/owned_text.h"

// The base of every designer record of the static data file: its key
// ("system_key") and its category ("parent_key"). Records are built once
// while the model loads and are read-only afterwards.
class AbstractStaticData : public engine::Ref {
public:
    AbstractStaticData() = default;
    ~AbstractStaticData() override;

    // set_parent_key(category), LoadSystemKey, then UnMarshalling; true.
    virtual bool initByParentKeyByData(const char* parent_key, engine::Dictionary* data);
    // Reads the class's own keys; the base reads none.
    virtual void UnMarshalling(engine::Dictionary* data);

    // Stores the dictionary's "system_key" text.
    void LoadSystemKey(engine::Dictionary* data);

    const char* system_key() const { return system_key_.get(); }
    void set_system_key(const char* system_key) { system_key_.set(system_key); }
    const char* parent_key() const { return parent_key_.get(); }
    void set_parent_key(const char* parent_key) { parent_key_.set(parent_key); }

protected:
    // The localized text of group under key, with argument as {1} when
    // given; the key itself when no locale manager has been published yet
    // (as without a locale file). The key must stay valid until the end of
    // the frame.
    static const char* LocalizedText(const char* group, const char* key, const char* argument = nullptr);
    // An autoreleased text: the system key followed by suffix.
    engine::String* KeyWithSuffix(const char* suffix) const;
    // The system key, or an empty text without one (for formatting).
    const char* KeyOrEmpty() const;

    // The record of category under key in the model; null when there is no
    // such record or it is not a T.
    template <class T>
    static T* FindStatic(const char* category, const char* key) {
        return engine::as<T>(FindStaticRecord(category, key));
    }
    static AbstractStaticData* FindStaticRecord(const char* category, const char* key);

private:
    OwnedText system_key_;
    OwnedText parent_key_;
};
