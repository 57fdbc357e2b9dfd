#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class SelPuzzleManager;
class SelPuzzleSprite;
class UserPuzzle;

// The pick-the-object picture: a batch over the texture of the image key's
// atlas holding the background and, on it, every object at its place.
// The atlas "<image key>.plist" is loaded by Init and unloaded when the view
// goes.
class SelPuzzleView : public engine::SpriteBatchNode {
public:
    SelPuzzleView();
    ~SelPuzzleView() override;

    // Builds the whole picture from the manager's model. True.
    bool Init(SelPuzzleManager* manager);
    void MakeSpriteFrameCache();
    // MakeBackgroundSprite, MakeObjSprites, LoadBgSprite, LoadObjSprites.
    void MakeView();
    void MakeBackgroundSprite();
    void MakeObjSprites();
    void LoadBgSprite();
    void LoadObjSprites();
    // A copy of the object list.
    std::vector<SelPuzzleSprite*> EntityVec() const;

    engine::Sprite* background() const { return background_; }
    const std::string& atlas_name() const { return atlas_name_; }

private:
    SelPuzzleManager* manager_ = nullptr;  // not retained: the manager owns this view
    UserPuzzle* user_puzzle_ = nullptr;
    std::string atlas_name_;
    bool atlas_loaded_ = false;
    engine::Sprite* background_ = nullptr;  // a child
    std::vector<engine::RefPtr<SelPuzzleSprite>> objects_;
};
