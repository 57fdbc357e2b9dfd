#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class PuzzleRootLayer;

// The decision's result over the whole screen: the success or failure
// background animation, the puzzle's guide character with a comment chosen
// by result and score, the score as five stars (appearing after a success,
// one breaking after a failure; none in a play without score) and one
// button: "share" after a success, with a close button beside it, or
// "retry" after a failure. Either button confirms: a success ends the play,
// a failure returns to the puzzle.
class PuzzleResultPopup : public engine::Layer {
public:
    static constexpr int kStarCount = 5;
    static constexpr float kStarSpacing = 70;
    // The stars' row below the lower layer's top.
    static constexpr float kStarRowFromTop = 80;
    static constexpr float kStarDelaySeconds = 0.3f;
    static constexpr float kBackAnimationFrameSeconds = 0.5f;
    static constexpr float kBurstFrameSeconds = 0.02f;

    PuzzleResultPopup();
    ~PuzzleResultPopup() override;

    void Init(PuzzleRootLayer* frame, bool success, int score);

    void OnShareButton(engine::Ref* sender);
    void OnCloseButton(engine::Ref* sender);
    void HandleConfirm();
    void LogSharePuzzle();

    // The comment's key: "f_" (c_hana) or "m_" (c_minho and anyone else,
    // with the failed check), "success" or "fail", "_", the score, "_" and
    // variant (1 or 2).
    static std::string CommentKey(const char* character_key, bool success, int score, int variant);
    // The character's emotion for the result: c_hana 4 or 7, c_minho 5 or 8,
    // anyone else 0 (with the failed check).
    static int EmotionIndex(const char* character_key, bool success);

    // Read by the tutorial overlay: the button row and its button.
    engine::Sprite* lower_layer() const { return lower_layer_.get(); }
    engine::MenuItemSprite* share_btn_sprite() const { return share_btn_.get(); }
    engine::MenuItemSprite* close_btn() const { return close_btn_; }
    engine::Sprite* background() const { return background_.get(); }
    engine::Sprite* portrait() const { return portrait_; }
    engine::LabelTTF* comment_label() const { return comment_label_; }
    bool success() const { return success_; }
    int score() const { return score_; }

    void onEnter() override;

private:
    void MakeView();
    void MakeCloseButton();
    void MakeBackAnimation();
    void MakeCharacter();
    void MakeLowerBlock();
    void MakeResultText();
    void MakeComment(engine::Sprite* text_line);
    void MakeStars();
    void AddStars(int count, int score);
    void StarDown();
    engine::Point StarPosition(int index, float star_width) const;
    void PlayStarSound();
    // A success star has grown: its glow shows and its burst plays.
    void OnStarShown(engine::Node* star);
    // The tutorial gate of both buttons; false when the tap stops here.
    bool PassesTutorial() const;

    PuzzleRootLayer* frame_ = nullptr;  // not retained: the frame owns this popup
    bool success_ = false;
    int score_ = 0;
    engine::Size win_size_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> lower_layer_;
    engine::RefPtr<engine::MenuItemSprite> share_btn_;
    // Children of the popup's tree.
    engine::MenuItemSprite* close_btn_ = nullptr;
    engine::Sprite* portrait_ = nullptr;
    engine::LabelTTF* comment_label_ = nullptr;
    // Each shown star's glow and burst, by the star's tag (children of the
    // lower layer).
    std::vector<engine::Sprite*> star_glows_;
    std::vector<engine::Sprite*> star_bursts_;
    std::string portrait_atlas_;
    bool confirmed_ = false;
};
