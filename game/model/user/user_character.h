#pragma once

#include "engine/base/Array.h"
#include "model/user/abstract_user_data.h"

// A character the player has met (kind "user_characters", player-wide id
// "<key>_entity_id"), with the portrait numbers seen so far; every picture
// and text question goes to its static character.
//
// The save entry holds the record's own portrait list, so numbers added in
// place are part of the next written file. A record read from the save syncs
// at the end of reading, so that this holds after a restart too.
class UserCharacter : public AbstractUserData {
public:
    static const char* const kKind;  // "user_characters"

    UserCharacter() = default;
    ~UserCharacter() override;

    // ---- life cycle
    // "image_no_list": the record's own array.
    engine::Dictionary* MakeObjectToDic() override;
    // A present list is copied (integers only), without sync; then one
    // Sync(). A null entry is a failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // Into the save dictionary and the model under "user_characters".
    void Sync() override;
    // An empty portrait list.
    void LoadContainer() override;

    // ---- members
    // Integer objects, ascending, no repeats. A setter given the array it
    // holds does nothing.
    virtual engine::Array* image_no_list() const { return image_no_list_.get(); }
    virtual void set_image_no_list(engine::Array* list, bool sync);

    // Inserts the portrait number in order unless it is listed; no sync.
    void AddImageNo(int image_no);

    // "<key>_collection_bg.png", autoreleased: the character's page in the
    // collection.
    const char* GetCollectionBgImageName() const;

    // ---- the static character (each a failed check naming the operation
    // without it); portraits count from 1
    const char* GetAtlasName(int image_no) const;
    const char* GetImageNameByImageNumber(int image_no) const;
    const char* GetCardImageName() const;
    const char* GetName() const;
    const char* GetJob() const;
    int GetImageIdx(int image_no) const;
    bool GetImageExists() const;
    float GetEyeY() const;
    float GetMouthY() const;
    int GetEyeAnim(int image_no) const;
    int GetMouthAnim(int image_no) const;
    bool IsAtlasImage(int image_no) const;

private:
    engine::RefPtr<engine::Array> image_no_list_;
};
