#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class PuzzleSearchManager;
class SearchEntityNode;

// The view of a find-the-object puzzle under the frame's game board: the
// picture's background, and over it the batch of objects laid out on the
// puzzle's grid.
class PuzzleSearchNode : public engine::Node {
public:
    // Where the objects' grid lies on the background, by key.
    struct EntityArea {
        engine::Point position;
        engine::Size size;
    };
    static constexpr float kDefaultMargin = 20;
    static EntityArea EntityAreaForKey(const char* key, const engine::Size& background);

    PuzzleSearchNode();
    ~PuzzleSearchNode() override;

    // Builds the whole view (LoadView). True.
    bool initByManager(PuzzleSearchManager* manager);
    void LoadView();
    void LoadBg();
    void AddEntityNode();
    void AddCells();

    virtual PuzzleSearchManager* manager() const { return manager_; }
    virtual void set_manager(PuzzleSearchManager* manager) { manager_ = manager; }
    virtual SearchEntityNode* entity_node() const { return entity_node_.get(); }
    virtual void set_entity_node(SearchEntityNode* node) { entity_node_ = node; }
    virtual engine::Sprite* bg() const { return bg_; }
    virtual void set_bg(engine::Sprite* bg) { bg_ = bg; }

private:
    PuzzleSearchManager* manager_ = nullptr;  // not retained: the manager owns this view
    engine::RefPtr<SearchEntityNode> entity_node_;
    engine::Sprite* bg_ = nullptr;  // a child
};
