/*
 * Sets up the batch from a file fetched through the shared texture cache; a failed load is logged
 * and the null texture still goes on to initWithTexture.
 */
#include "puzzles/search/node/search_entity_node.h"

#include "engine/platform/Platform.h"
#include "engine/textures/TextureCache.h"

SearchEntityNode::SearchEntityNode() = default;

SearchEntityNode::~SearchEntityNode() {
    removeAllChildrenWithCleanup(true);
}

bool SearchEntityNode::initByTextureName(const std::string& texture_file, unsigned int capacity) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(texture_file);
    if (!texture) engine::log("search objects: no texture %s", texture_file.c_str());
    return initWithTexture(texture, capacity);
}
