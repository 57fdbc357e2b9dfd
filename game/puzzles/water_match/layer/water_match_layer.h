#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "puzzles/water_match/model/water_match_model.h"

class PuzzleRootLayer;
class WaterDrawingSprite;

// The pour-water board: the background, a row of beakers standing on it
// and the prompt in its text line. It takes every touch that reaches it
// (priority 0, swallowing): a tap on a beaker lifts it, puts it back or
// pours the lifted one into it.
class WaterMatchLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr const char* kTextLineImage = "common_ui_popup_03.png";
    static constexpr float kTextLineY = 50;
    static constexpr float kPromptFontSize = 34;
    static constexpr int kPromptZOrder = 999;
    // The beakers stand on this line of the background.
    static constexpr float kBeakerBottomY = 260;
    // Each beaker examined by a tap comes to this z-order.
    static constexpr int kBeakerZOrder = 2;

    WaterMatchLayer();
    ~WaterMatchLayer() override;

    // Keeps the frame, makes the empty parts, takes the puzzle's key and
    // the background's name. True.
    bool Init(PuzzleRootLayer* root);
    void MakeGameDatas();
    // Reads the arguments and builds the board (empty before).
    void RunPuzzle();
    // The shown answer.
    void RunComplete();
    void MakeView();
    // One beaker per record on the background, laid out in a row.
    void AlienBowls();
    WaterDrawingSprite* MakeBowl(const engine::Point& point, const WaterMatchModel::Beaker& beaker, int index);
    void RefreshBowlsPosition();
    bool PoulIntoAnotherGlass(int target_index);
    void UpdateGlasssInfo(WaterDrawingSprite* sprite, int amount);
    void UpdateGlassesWater();
    bool isCorrent() const;
    void CheckCorrectAnswer();

    // The beaker drawn at the point (world space), -1 for none: a beaker
    // and the room above it where a lifted beaker goes, both taken in the
    // background's space.
    int BeakerAt(const engine::Point& world) const;
    WaterDrawingSprite* Beaker(int index) const;

    const WaterMatchModel& model() const { return model_; }
    engine::LabelTTF* prompt() const { return prompt_.get(); }
    engine::Sprite* background() const { return background_.get(); }
    const std::string& background_image() const { return background_image_; }

    bool onTouchBegan(engine::Touch* touch) override;

private:
    void ShowPrompt(const char* key);
    void LiftBeaker(WaterDrawingSprite* sprite, bool up);

    engine::Size screen_size_;
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained
    WaterMatchModel model_;
    engine::Point touch_point_;
    std::string system_key_;
    std::string background_image_;
    // Made by Init, put on the layer when the board is built.
    engine::RefPtr<engine::LabelTTF> prompt_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> text_line_;
    // Children of the background.
    std::vector<WaterDrawingSprite*> beakers_;
};
