/*
 * Makes one sprite for each page and shows the selection by swapping pictures, never by moving or
 * adding dots. SelectIndex stores the index and ReloadView then sets every dot from it.
 */
#include "utils/velto_page_view_controller.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace {

// Shows the whole picture, or leaves the dot as it is when it is missing.
void ShowPicture(engine::Sprite* dot, const char* image) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(image);
    if (!texture) return;
    dot->setTexture(texture);
    dot->setTextureRect(engine::Rect(engine::Point(), texture->contentSize()));
}

}  // namespace

VeltoPageViewController::VeltoPageViewController() = default;
VeltoPageViewController::~VeltoPageViewController() = default;

void VeltoPageViewController::Init(int count, const engine::Point& centre) {
    InitWithMargin(count, centre, kDefaultMargin);
}

void VeltoPageViewController::InitWithMargin(int count, const engine::Point& centre, float margin) {
    selected_index_ = 0;
    // A negative count becomes an empty row.
    count_ = std::max(count, 0);
    centre_ = centre;
    margin_ = margin;
    MakeView();
}

void VeltoPageViewController::MakeView() {
    for (int i = 0; i < count_; ++i) {
        engine::Sprite* dot = engine::Sprite::create();
        ShowPicture(dot, kDotImage);
        dot->setPosition(engine::Point(centre_.x + margin_ * i - margin_ * count_ / 2, centre_.y));
        addChild(dot);
        dots_.push_back(dot);
    }
}

void VeltoPageViewController::SelectIndex(int index) {
    // Only the upper end is limited: with 5 dots, index 7 selects dot 4. A negative index, or the
    // -1 that an empty row gives, matches no dot.
    selected_index_ = std::min(index, count_ - 1);
    ReloadView();
}

void VeltoPageViewController::ReloadView() {
    // All dots are set again, so the previous selection need not be remembered.
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
        ShowPicture(dots_[i], i == selected_index_ ? kSelectedDotImage : kDotImage);
}
