#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

class SeqDupMemoryManager;
class UserPuzzle;

// The sequence memory board: a batch over the texture of the asset's atlas
// holding the background, the unlit lamps and over them the lamps that
// light. It drives the model's show with its frame times. The atlas
// "<asset name>.plist" is loaded by Init and unloaded when the view goes.
class SeqDupMemoryView : public engine::SpriteBatchNode {
public:
    // A batch starts with room for this many sprites and grows.
    static constexpr unsigned int kBatchCapacity = 6;

    SeqDupMemoryView();
    ~SeqDupMemoryView() override;

    // The whole board (InitBatchNode, MakeBg, MakeObjs, LoadBg, LoadObjs).
    // True.
    bool Init(SeqDupMemoryManager* manager);
    void InitBatchNode();
    void RemoveAtlas();
    // The background and the unlit lamps on it.
    void MakeBg();
    // The lamps that light, one per lamp of the model, into the manager's
    // block array.
    void MakeObjs();
    void LoadBg();
    // Lays the sprites out on the background by the model's layout and
    // puts them on it.
    void LoadObjs(engine::Array* sprites);
    // The lamp shows the frame.
    void ChangeBlockImage(int index, const char* frame_name);

    engine::Sprite* background() const { return background_; }
    engine::Array* unlit_lamps() const { return unlit_lamps_.get(); }
    void set_manager(SeqDupMemoryManager* manager) { manager_ = manager; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    SeqDupMemoryManager* manager_ = nullptr;  // not retained: the manager owns this view
    UserPuzzle* user_puzzle_ = nullptr;
    std::string atlas_name_;
    bool atlas_loaded_ = false;
    engine::Sprite* background_ = nullptr;  // a child
    engine::RefPtr<engine::Array> unlit_lamps_;
};
