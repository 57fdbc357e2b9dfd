/*
 * Builds and repaints sprites, labels and layout points for the puzzle views on top of the
 * engine's shared caches. The creating helpers fall back to an empty sprite, while the ones that
 * change an existing sprite look the new picture up first and touch the sprite only once it is
 * found, so a false result means nothing changed. No state is kept here.
 */
#include "views/puzzle_ui/puzzle_ui_util.h"

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace puzzle_ui {

engine::Sprite* MakeSprite(const char* file) {
    engine::Sprite* sprite = file && *file ? engine::Sprite::create(file) : nullptr;
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* MakeFrameSprite(const char* frame_name) {
    engine::Sprite* sprite = frame_name ? engine::Sprite::createWithSpriteFrameName(frame_name) : nullptr;
    if (!sprite) {
        engine::log("sprite frame %s not found", frame_name ? frame_name : "(none)");
        sprite = engine::Sprite::create();
    }
    return sprite;
}

bool SetSpriteImage(engine::Sprite* sprite, const char* file) {
    if (!sprite || !file || !*file) return false;
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(file);
    if (!texture) return false;
    sprite->setTexture(texture);
    // The rectangle is reset to the whole new texture, so a picture of another size is not cut by
    // the old picture's rectangle.
    sprite->setTextureRect(engine::Rect(engine::Point(), texture->contentSize()));
    return true;
}

bool SetSpriteFrame(engine::Sprite* sprite, const char* frame_name) {
    if (!sprite || !frame_name) return false;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frame_name);
    if (!frame) {
        engine::log("sprite frame %s not found", frame_name);
        return false;
    }
    sprite->setDisplayFrame(frame);
    return true;
}

std::string SpriteImage(const engine::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->key() : std::string();
}

bool ImageExists(const char* file) {
    if (!file || !*file) return false;
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string path = files.fullPathForFilename(file);
    std::error_code error;
    // With an error code, file_size does not throw on failure but returns the largest uintmax_t,
    // which would pass the test above 0. That is why error is tested too, and after the call that
    // fills it.
    return !path.empty() && files.isFileExist(path) && std::filesystem::file_size(path, error) > 0 && !error;
}

engine::LabelTTF* AddCentredLabel(engine::Node* node, const char* text, const char* font, float size) {
    // Without a node the label gets a default box and is returned with no parent.
    const engine::Size box = node ? node->getContentSize() : engine::Size();
    engine::LabelTTF* label = engine::LabelTTF::create(
        text ? text : "", font, size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The position is in the node's own coordinates: a node of 200 by 80 puts the label's centre
    // at (100, 40).
    label->setPosition(engine::Point(box.width / 2, box.height / 2));
    if (node) node->addChild(label);
    return label;
}

engine::Size WinSize() {
    return engine::Director::shared().getWinSize();
}

engine::Point MiddleAreaCentre(const PuzzleRootLayer* frame) {
    const engine::Size win = WinSize();
    const float upper = frame ? frame->upper_ui_height() : 0;
    const float lower = frame ? frame->lower_ui_height() : 0;
    // With a window 1000 high, an upper bar of 100 and a lower bar of 200, the free area is 700
    // high and its centre lies at 200 + 350 = 550. Without a frame both bars count as 0, which
    // gives the window's centre.
    return engine::Point(win.width * 0.5f, lower + (win.height - upper - lower) * 0.5f);
}

}  // namespace puzzle_ui
