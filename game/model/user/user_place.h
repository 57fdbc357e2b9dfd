#pragma once

#include "engine/base/Array.h"
#include "model/user/episode_dependent_user_data.h"

class ScriptStatic;
class UserItem;

// The save record of one place of the current episode (kind
// "user_places"): whether it is locked, its background picture number, the
// item records that lie in it and the dialogue line it currently shows.
//
// The save entry holds a copy of the item list: a change made to the list in
// place reaches the save dictionary at the place's next sync.
class UserPlace : public EpisodeDependentUserData {
public:
    static const char* const kKind;  // "user_places"

    UserPlace() = default;
    ~UserPlace() override;

    // ---- life cycle
    // "is_locked", "image_no", "user_items" (a copy), then
    // "cur_script_key" when set.
    engine::Dictionary* MakeObjectToDic() override;
    // Removes every listed item record from the model and the save
    // dictionary, then clears the members without sync.
    void Delete() override;
    // The present members, without sync (the list copied). A null entry is a
    // failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // The static picture number, one new item record per static item key,
    // the static dialogue line. The place stays locked.
    void UnMarshallWithStaticData() override;
    // Into the save dictionary and the model under "user_places".
    void Sync() override;
    // An empty item list.
    void LoadContainer() override;

    // ---- members
    virtual bool is_locked() const { return is_locked_; }
    virtual void set_is_locked(bool locked, bool sync);
    virtual int image_no() const { return image_no_; }
    virtual void set_image_no(int image_no, bool sync);
    // A setter given the array it holds does nothing.
    virtual engine::Array* user_items() const { return user_items_.get(); }
    virtual void set_user_items(engine::Array* ids, bool sync);
    // The key of the line the place shows; an owned copy, null clears.
    const char* cur_script_key() const { return cur_script_key_.get(); }
    void set_cur_script_key(const char* key, bool sync);

    // The first listed item with the key; null when none (or no list).
    UserItem* GetUserItemBySystemKey(const char* key) const;
    // The "scripts" record of the current line; null when unset or unknown.
    ScriptStatic* GetCurScriptStatic() const;
    // "<key>_<image_no>.png", autoreleased.
    const char* GetImageName() const;

    // ---- the static place (each a failed check without it)
    const char* GetName() const;
    const char* GetActiveThumbImageName() const;
    const char* GetInActiveThumbImageName() const;
    const char* GetBaseSound() const;

private:
    bool is_locked_ = true;
    int image_no_ = 1;
    engine::RefPtr<engine::Array> user_items_;
    OwnedText cur_script_key_;
};
