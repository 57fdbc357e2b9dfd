#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "model/record_value_reader.h"
#include "utils/owned_text.h"

class AbstractStaticData;

// The base of every save record: the static record it tracks and its entity
// id, under which the model and the save dictionary store it.
//
// Life cycle: made from a save entry (initByData) or for a static record
// (initBySystemKey), registered in the model, changed through setters whose
// trailing sync flag writes the record into the save dictionary, removed
// only through the model (which calls Delete first). Destroying a record
// never writes it back.
class AbstractUserData : public engine::Ref {
public:
    AbstractUserData() = default;
    ~AbstractUserData() override;

    // A new dictionary (the caller releases it): "entity_id" and, with a
    // static record, "system_key". Record classes add their members and
    // write a text member only when it is set.
    virtual engine::Dictionary* MakeObjectToDic();
    // Brings the record's lists up to date with the static data.
    virtual void UpdateUserDataFromStaticData();
    // Run by the model just before it removes the record.
    virtual void Delete();
    // Reads the members from a save entry.
    virtual void UnMarshall(engine::Dictionary* data);
    // Fills the members of a new record from its static record.
    virtual void UnMarshallWithStaticData();
    // Writes the record into the save dictionary.
    virtual void Sync();
    // Makes the record's empty lists.
    virtual void LoadContainer();
    // "entity_id" of the entry, or the computed id without an entry.
    virtual void LoadEntityId(engine::Dictionary* data);
    // The id this record has now; empty when it cannot be formed (no system
    // key), which is a failed check.
    virtual std::string GetEntityId();
    // LoadContainer, the static record named by the entry's "system_key",
    // LoadEntityId(entry), UnMarshall(entry); true.
    virtual bool initByData(engine::Dictionary* data);
    // LoadContainer, the static record of the key (searched over all
    // categories), the computed entity id, UnMarshallWithStaticData; true.
    virtual bool initBySystemKey(const char* system_key);
    // Not retained: static records live as long as the model.
    virtual AbstractStaticData* static_data() const { return static_data_; }
    virtual void set_static_data(AbstractStaticData* data) { static_data_ = data; }

    // Whether the record belongs to a static record. The model leaves a
    // saved entry whose static record is gone unbuilt (and untouched).
    virtual bool TracksStaticData() const { return true; }

    // The members this record class reads from its save entry, "entity_id"
    // and "system_key" included, in the order it writes them. The model
    // logs the members of an entry that are not among them.
    virtual const std::vector<std::string>& SaveKeys() const;

    // The static record's key; null without one.
    const char* system_key() const;
    const char* entity_id() const { return entity_id_.get(); }
    // An equal value is kept; null clears.
    void set_entity_id(const char* entity_id) { entity_id_.set(entity_id); }

    // The entity id that a record of kind for system_key has now:
    // "<key>_entity_id" for "users", "user_episodes", "user_characters" and
    // "user_puzzles"; "<episode key>_<key>_entity_id" for the six per-episode
    // kinds. An unknown kind, a null key or (per episode) no current episode
    // is a failed check and gives an empty text. Autoreleased.
    static const char* GetEntityId(const char* kind, const char* system_key);

    // The kinds whose ids carry the current episode key.
    static bool IsEpisodeDependentKind(const char* kind);

    // Whether entity_id is an id that a record of kind for system_key has:
    // "<key>_entity_id", or for the per-episode kinds "<episode
    // key>_<key>_entity_id" with any episode key.
    static bool EntityIdFits(const char* kind, std::string_view entity_id, const char* system_key);

    // Base keys followed by the class's own, for SaveKeys.
    static std::vector<std::string> SaveKeysWith(std::initializer_list<const char*> keys);

protected:
    // Names this record in the log line of a saved member of the wrong kind.
    record_value::Owner SaveOwner(const char* kind) const;

private:
    AbstractStaticData* static_data_ = nullptr;
    OwnedText entity_id_;
};
