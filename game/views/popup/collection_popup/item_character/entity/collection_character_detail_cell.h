#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Sprite;
}
class UserCharacter;

// One portrait page: the page background, the character's own collection
// background and the portrait at 60 % standing on it.
class CollectionCharacterDetailCell : public engine::TableViewCell {
public:
    static constexpr const char* kIdentifier = "collection_character_detail_cell_identifier";
    static constexpr const char* kBgFrame = "c_collection_detail_bg.png";
    static constexpr float kBaseline = 43;
    static constexpr float kPortraitScale = 0.6f;

    // The identifier is not kept.
    explicit CollectionCharacterDetailCell(const char* identifier);
    ~CollectionCharacterDetailCell() override;

    // LoadView. True.
    bool init() override;
    void LoadView();
    void LoadBg();
    void ResetByUserCharacterByImageName(UserCharacter* character, unsigned int image_no);
    void LoadSubBg(UserCharacter* character);
    // Portraits drawn with eye or mouth animations come from their atlas,
    // which stays loaded.
    void LoadCharacterImage(UserCharacter* character, unsigned int image_no);
    void UnloadFrames();

    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* sprite);
    virtual engine::Sprite* sub_bg() const { return sub_bg_.get(); }
    virtual void set_sub_bg(engine::Sprite* sprite);
    virtual engine::Sprite* character_image() const { return character_image_.get(); }
    virtual void set_character_image(engine::Sprite* sprite);

private:
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> sub_bg_;
    engine::RefPtr<engine::Sprite> character_image_;
};
