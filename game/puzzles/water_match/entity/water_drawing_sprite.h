#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class LabelTTF;
}

// One beaker of the pour-water board: the glass, the water inside it (a
// bottom piece and a column scaled to the amount), a light on the glass and
// the amount written under it. The pictures depend on the capacity and
// exist only for the keys "p_beaker_1" and "p_beaker_2".
class WaterDrawingSprite : public engine::Sprite {
public:
    // The water never rises above this share of the glass's height.
    static constexpr float kWaterTopShare = 0.9f;
    static constexpr float kLabelY = -20;
    static constexpr float kLabelFontSize = 34;
    static constexpr int kWaterZOrder = 1;
    static constexpr int kFrontGlassZOrder = 2;

    // Autoreleased and initialised as an empty sprite.
    static WaterDrawingSprite* create();

    // MakeWaterImageNames, MakeSprite, MakeWaterAndTTF. True.
    bool InitWith(int remain, int full, const char* system_key);
    void MakeWaterImageNames(const char* system_key);
    void MakeSprite();
    void MakeWaterAndTTF();
    // The amount written.
    void UpdateWaterRemainText(int amount);
    // The water drawn: the bottom piece only when there is water, the
    // column scaled to the amount.
    void UpdateWaterRemain(int amount);

    int remain_water() const { return remain_water_; }
    int full() const { return full_; }
    engine::LabelTTF* amount_label() const { return amount_label_; }
    engine::Sprite* water() const { return water_; }
    engine::Sprite* water_bottom() const { return water_bottom_; }
    engine::Sprite* front_glass() const { return front_glass_; }
    const std::string& beaker_image() const { return beaker_image_; }

private:
    int remain_water_ = 0;
    int full_ = 0;
    // Children.
    engine::LabelTTF* amount_label_ = nullptr;
    engine::Sprite* front_glass_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Sprite* water_ = nullptr;
    engine::Sprite* water_bottom_ = nullptr;
    std::string beaker_image_;
    std::string light_image_;
    std::string water_image_;
    std::string water_bottom_image_;
    float water_max_height_ = 0;
    float water_bottom_height_ = 0;
    float water_height_ = 0;
};
