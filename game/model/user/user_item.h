#pragma once

#include "model/user/episode_dependent_user_data.h"

// The save record of one item of the current episode (kind "user_items"):
// its state, which picks its picture (a place shows only its items above
// state 0), and the place where it can be used from the bag.
class UserItem : public EpisodeDependentUserData {
public:
    static const char* const kKind;  // "user_items"

    UserItem() = default;
    ~UserItem() override;

    // ---- life cycle
    // "state", then "use_place" when set.
    engine::Dictionary* MakeObjectToDic() override;
    // State 0, no use place; without sync.
    void Delete() override;
    // The present members, without sync. A null entry is a failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // The static first state and use place.
    void UnMarshallWithStaticData() override;
    // Into the save dictionary and the model under "user_items".
    void Sync() override;

    // ---- members
    virtual int state() const { return state_; }
    virtual void set_state(int state, bool sync);
    // The key of the use place; an owned copy, null clears.
    const char* use_place() const { return use_place_.get(); }
    void set_use_place(const char* key, bool sync);

    // "<key>_<state>.png", autoreleased: the item's picture on the place.
    const char* GetImageName() const;

    // ---- the static item (each a failed check without it)
    const char* GetBagImageName() const;
    const char* GetName() const;
    const char* GetDesc() const;
    // The key of the place the item lies in.
    const char* GetPlace() const;

private:
    int state_ = 0;
    OwnedText use_place_;
};
