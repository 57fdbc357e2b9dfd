#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class MatchFigureManager;

// The match figure's board: a batch node of the puzzle's texture holding
// the background (with the outline figure on it) and the pieces. It asks
// for the opacity masks of the puzzle's atlas and hands each piece its
// mask when they come; its request goes with it.
class MatchFigureView : public engine::SpriteBatchNode {
public:
    MatchFigureView();
    // No mask may come for a view that is gone.
    ~MatchFigureView() override;

    // The batch of "<key>.png" (an empty node when the texture is missing).
    bool Init(MatchFigureManager* manager, const std::string& key, unsigned capacity);
    // Asks for the masks of the atlas "<key>".
    void RequestAlphaMaps();
    // The masks' arrival: each piece takes the mask of its frame; a
    // missing mask is the failed check and leaves that piece deaf.
    void AddAlphaMaps();

    MatchFigureManager* manager() const { return manager_; }
    void set_manager(MatchFigureManager* manager) { manager_ = manager; }

private:
    MatchFigureManager* manager_ = nullptr;
    std::string key_;
};
