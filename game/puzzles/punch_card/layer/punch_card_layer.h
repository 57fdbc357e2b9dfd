#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class PunchCardManager;

// The punch cards' board: the letters, the two large cards over them (shown
// once laid), the thumbnail strip and the board's own retry button. It
// takes touches (priority 1, swallowing) once the manager runs it and lets
// go of them when it leaves the stage.
//
// Touches go through the layer's own registration (setTouchEnabled).
class PunchCardLayer : public engine::Layer {
public:
    // The cards, also the tags of their sprites and thumbnails.
    enum tagCard { kCard1 = 0, kCard2 = 1 };
    static constexpr int kMarkerTag = 2;
    static constexpr int kTouchPriority = 1;
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kRetryZOrder = 1;
    static constexpr int kThumbnailsZOrder = 2;
    static constexpr int kLettersZOrder = 3;
    static constexpr int kCardsZOrder = 4;

    static constexpr const char* kBackgroundImage = "puzzle_type_b_background_dark_brown.png";
    static constexpr const char* kCardImages[2] = {"punch_card1_large_back.png",
                                                   "punch_card2_large_back.png"};
    static constexpr const char* kCapImages[2] = {"punch_card1_large_cap.png", "punch_card2_large_cap.png"};
    static constexpr const char* kStripImage = "punch_card_thum_bg.png";
    static constexpr const char* kThumbnailImages[2] = {"punch_card1_thum_back.png",
                                                        "punch_card2_thum_back.png"};
    static constexpr const char* kThumbnailCapImages[2] = {"punch_card1_thum_cap.png",
                                                           "punch_card2_thum_cap.png"};
    static constexpr const char* kMarkerImage = "punch_card_thum_selected.png";
    static constexpr const char* kMarkerOverlayImage = "punch_card_gray_thum_back.png";
    static constexpr const char* kRetryImage = "common_button_05.png";

    PunchCardLayer();
    ~PunchCardLayer() override;

    bool InitWithGameManager(PunchCardManager* manager);

    // Lays the card on the letters, on top, and marks its thumbnail.
    void ShowCard(int card);
    // The card on top a quarter further.
    void RotateTopCard();
    // Shows the model's rotation of the card.
    void ShowRotation(int card);
    // The board's retry: only while the puzzle runs.
    void OnRetryButtonClicked(engine::Ref* item);

    // The top-left corner of a cell on a large card and among the letters;
    // the same on a thumbnail.
    static engine::Point GeneratePositionFromCoord(int cell);
    static engine::Point GenerateThumPositionFromCoord(int cell);

    engine::Sprite* card(int card) const;
    engine::Sprite* thumbnail(int card) const;
    engine::Sprite* marker() const { return marker_; }
    engine::Sprite* top_card() const { return top_card_; }
    engine::Node* letters() const { return letters_; }
    engine::Node* cards() const { return cards_; }
    engine::Node* thumbnails() const { return thumbnails_; }
    engine::MenuItemSprite* retry_item() const { return retry_item_; }

    // Switches the board's touches (priority 1, swallowing).
    void SetRunning(bool running);
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void MakeCards();
    void MakeThumbnails();
    void MakeContainers();
    void MakeLetters();

    PunchCardManager* manager_ = nullptr;  // owns the board
    // Children of the layer's tree, which owns them.
    engine::Node* board_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Node* letters_ = nullptr;
    engine::Node* cards_ = nullptr;
    engine::Node* thumbnails_ = nullptr;
    engine::MenuItemSprite* retry_item_ = nullptr;
    engine::Sprite* strip_ = nullptr;
    engine::Sprite* thumbnails_of_[2] = {nullptr, nullptr};
    // The cards and the marker are off the tree until laid: held here.
    engine::RefPtr<engine::Sprite> cards_of_[2];
    engine::RefPtr<engine::Sprite> marker_ref_;
    engine::Sprite* marker_ = nullptr;
    engine::Sprite* top_card_ = nullptr;
};
