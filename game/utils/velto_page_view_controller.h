#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// A row of page dots under a paging table: the selected dot shows
// "game_ui_ctype_02.png", the others "game_ui_ctype_03.png". Owners call
// SelectIndex(table->GetCurrentIndex()) after every scroll.
class VeltoPageViewController : public engine::Layer {
public:
    static constexpr float kDefaultMargin = 40;
    static constexpr const char* kDotImage = "game_ui_ctype_03.png";
    static constexpr const char* kSelectedDotImage = "game_ui_ctype_02.png";

    VeltoPageViewController();
    ~VeltoPageViewController() override;

    // count dots centred on the point, 40 apart; none shown selected until
    // SelectIndex.
    void Init(int count, const engine::Point& centre);
    void InitWithMargin(int count, const engine::Point& centre, float margin);
    void MakeView();
    // An index past the last dot selects the last dot.
    void SelectIndex(int index);
    void ReloadView();

    int selected_index() const { return selected_index_; }
    int count() const { return count_; }
    const std::vector<engine::Sprite*>& dots() const { return dots_; }

private:
    // Children of the controller.
    std::vector<engine::Sprite*> dots_;
    int selected_index_ = 0;
    int count_ = 0;
    float margin_ = kDefaultMargin;
    engine::Point centre_;
};
