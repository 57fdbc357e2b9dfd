/*
 * Lays out the picture in dependent steps. LoadBg goes first, since the background's size can
 * decide the area of the object grid; AddEntityNode then makes the batch node over that area, and
 * AddCells derives the grid unit from the batch node's size to place the manager's cells. The
 * manager's key names both images and selects the area, so the manager must be set before LoadView
 * runs.
 */
#include "puzzles/search/node/puzzle_search_node.h"

#include <algorithm>
#include <string>

#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "puzzles/search/entity/puzzle_search_entity.h"
#include "puzzles/search/manager/puzzle_search_manager.h"
#include "puzzles/search/model/puzzle_search_model.h"
#include "puzzles/search/node/search_entity_node.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

// Two keys have fixed areas; any other key, null included, gets the background less a margin of 20
// on each side. A 600 by 400 background gives position (20, 20) and size 560 by 360, and a side
// under 40 gives 0, not a negative size.
PuzzleSearchNode::EntityArea PuzzleSearchNode::EntityAreaForKey(const char* key, const engine::Size& background) {
    const std::string text = key ? key : "";
    if (text == "p_start_button_1") return {engine::Point(80, 28), engine::Size(446, 596)};
    if (text == "p_start_button_2") return {engine::Point(24, 50), engine::Size(556, 556)};
    return {engine::Point(kDefaultMargin, kDefaultMargin),
            engine::Size(std::max(0.0f, background.width - 2 * kDefaultMargin),
                         std::max(0.0f, background.height - 2 * kDefaultMargin))};
}

PuzzleSearchNode::PuzzleSearchNode() = default;

PuzzleSearchNode::~PuzzleSearchNode() = default;

bool PuzzleSearchNode::initByManager(PuzzleSearchManager* manager) {
    init();
    manager_ = manager;
    LoadView();
    return true;
}

void PuzzleSearchNode::LoadView() {
    LoadBg();
    AddEntityNode();
    AddCells();
}

void PuzzleSearchNode::LoadBg() {
    const char* key = manager_ ? manager_->GetSystemKey() : nullptr;
    bg_ = puzzle_ui::MakeFrameSprite((std::string(key ? key : "") + "_bg.png").c_str());
    const engine::Size size = bg_->getContentSize();
    // Its lower-left corner on the node's origin.
    bg_->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(bg_);
}

void PuzzleSearchNode::AddEntityNode() {
    const char* key = manager_ ? manager_->GetSystemKey() : nullptr;
    engine::Array* cells = manager_ ? manager_->cells() : nullptr;
    const unsigned int capacity = cells ? static_cast<unsigned int>(cells->count()) : 0;
    entity_node_ = engine::RefPtr<SearchEntityNode>::adopt(new SearchEntityNode);
    entity_node_->initByTextureName(std::string(key ? key : "") + ".png", capacity);
    // Without a background the size is empty, which matters only to keys that use the margin area.
    const EntityArea area = EntityAreaForKey(key, bg_ ? bg_->getContentSize() : engine::Size());
    entity_node_->setPosition(area.position);
    entity_node_->setContentSize(area.size);
    addChild(entity_node_.get());
}

void PuzzleSearchNode::AddCells() {
    if (!manager_ || !manager_->cells()) return;
    // Reads the size set in AddEntityNode, so that step must already have run.
    const engine::Size unit =
        PuzzleSearchModel::GridUnit(entity_node_->getContentSize(), manager_->x_size(), manager_->y_size());
    engine::Array* cells = manager_->cells();
    for (std::size_t i = 0; i < cells->count(); ++i) {
        auto* cell = engine::as<PuzzleSearchEntity>(cells->objectAtIndex(i));
        // An item of another type is skipped, though it was counted in the batch's capacity.
        if (!cell) continue;
        entity_node_->addChild(cell);
        const engine::Rect& arrange = cell->arrange();
        cell->setPosition(PuzzleSearchModel::CellCentre(arrange, unit));
        cell->setScale(PuzzleSearchModel::FitScale(arrange, unit, cell->getContentSize()));
    }
}
