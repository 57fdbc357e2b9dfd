#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class CharacterEntity;

// The emotion marks a dialogue line can put on its portrait, drawn from
// one atlas ("expression.plist" over "expression.png"). The dialogue moves
// this one container from portrait to portrait (it becomes a child of the
// portrait's base picture); each line's mark clears the previous one. A
// mark stays after its animation until the next line or until its portrait
// goes.
class ExpressionContainer : public engine::SpriteBatchNode {
public:
    // A line's "feel".
    enum Feel {
        kFeelNone = 0,
        kFeelSurprise = 1,  // also shakes the portrait
        kFeelAnger = 2,
        kFeelMix = 3,
        kFeelShock = 4,
        kFeelWonder = 5,
    };
    static constexpr const char* kTexture = "expression.png";
    static constexpr const char* kAtlas = "expression.plist";
    static constexpr int kAngerFrames = 15;
    static constexpr int kMixFrames = 7;
    // Display frames per frame of the anger and mix animations.
    static constexpr float kFrameDelay = 4;

    ExpressionContainer();
    ~ExpressionContainer() override;

    // The batch node on the mark texture, the atlas, the marks and their
    // actions. True when the mark and action dictionaries exist.
    bool init() override;

    // Clears the container and shows the mark of the feel on the portrait
    // (none for a feel outside 1 to 5); feel 1 also shakes the portrait.
    void ShowExpression(int feel, CharacterEntity* entity);
    // Places the feel's mark so that its top edge lies on the base's.
    void ArrangeEntities(int feel, const engine::Size& base_size);
    // Where every mark's action ends: the mark simply stays.
    void Remove();

    void LoadFrames();
    void UnloadFrames();
    void LoadContainer();
    void LoadEntities();
    void LoadSurprise();
    void LoadAnger();
    void LoadMix();
    void LoadShock();
    void LoadWonder();
    void LoadActions();
    void LoadSurpriseAction();
    void LoadAngerAction();
    void LoadMixAction();
    void LoadShockAction();
    void LoadWonderAction();
    void LoadCharacterActions();
    void LoadCharacterSurpriseAction();

    // Feel to mark sprite, to the mark's action, to the portrait's action.
    // The setters retain the new dictionary and release the old one.
    virtual engine::IntDictionary* entity_dic() const { return entity_dic_.get(); }
    virtual void set_entity_dic(engine::IntDictionary* dic) { entity_dic_ = dic; }
    virtual engine::IntDictionary* action_dic() const { return action_dic_.get(); }
    virtual void set_action_dic(engine::IntDictionary* dic) { action_dic_ = dic; }
    virtual engine::IntDictionary* character_action_dic() const { return character_action_dic_.get(); }
    virtual void set_character_action_dic(engine::IntDictionary* dic) { character_action_dic_ = dic; }
    // Kept for the mark being shown; nothing sets it.
    virtual engine::Sprite* cur_entity() const { return cur_entity_.get(); }
    virtual void set_cur_entity(engine::Sprite* entity) { cur_entity_ = entity; }

    // The mark of a feel; null when it has none.
    engine::Sprite* Mark(int feel) const;

private:
    void AddMark(int feel, const char* frame, const engine::Point& anchor, float scale);
    void AddAction(engine::IntDictionary* dic, int feel, engine::Action* action);

    engine::RefPtr<engine::IntDictionary> entity_dic_;
    engine::RefPtr<engine::IntDictionary> action_dic_;
    engine::RefPtr<engine::IntDictionary> character_action_dic_;
    engine::RefPtr<engine::Sprite> cur_entity_;
    bool frames_loaded_ = false;
};
