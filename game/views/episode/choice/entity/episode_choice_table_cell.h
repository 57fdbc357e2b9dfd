#pragma once

#include "engine/ui/TableViewCell.h"

namespace engine {
class Action;
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

class EpisodeStatic;
class UserEpisode;

// One card of the episode list: newspaper number, headline, picture,
// progress bar, puzzle count, half-star score, the complete stamp with its
// dust puff, and the lock. Cells are recycled: each reload rewrites the
// whole card.
class EpisodeChoiceTableCell : public engine::TableViewCell {
public:
    // The card is laid out for this size; everything else is its child.
    static constexpr float kCardWidth = 466;
    static constexpr float kCardHeight = 596;
    static constexpr int kCardTag = 1;
    // Children of the card: each z-order is also the tag.
    enum tagCard {
        kNumberMarkTag = 3,
        kNumberTag = 4,
        kHeadLineTag = 5,
        kPictureTag = 6,
        kProgressCaptionTag = 7,
        kProgressBarTag = 8,
        kProgressFillTag = 9,
        kProgressFrameTag = 10,
        kPuzzleCaptionTag = 11,
        kPuzzleCountTag = 12,
        kEmptyStarsZOrder = 13,
        kStarHolderTag = 14,
        kDustTag = 15,
        kCompleteTag = 16,
        kLockTag = 17,
    };
    // Ten half stars at most (five stars).
    static constexpr int kMaxHalfStars = 10;
    static constexpr int kStars = 5;
    // The stamp comes down from five times its size; the dust starts small
    // and clear and puffs out to twice its size.
    static constexpr float kStampStartScale = 5.0f;
    static constexpr float kDustStartScale = 0.3f;
    static constexpr float kDustEndScale = 2.0f;
    // In display frames.
    static constexpr int kStampFrames = 24;
    static constexpr int kDustDelayFrames = 12;
    static constexpr int kDustInFrames = 14;
    static constexpr int kDustOutFrames = 30;

    EpisodeChoiceTableCell();
    ~EpisodeChoiceTableCell() override;

    // The card and its fixed parts, then the stamp's actions. True.
    bool Init();
    // Shows the episode: every part of the card is rewritten.
    void ReloadWithData(UserEpisode* episode);

    void SetNewsTitle(int number);
    void SetHeadLine(const char* text);
    void SetPicture(const char* image_name);
    // The fill's width is done / total of the bar; empty without puzzles.
    void SetProgress(float done, float total);
    void SetPuzzleCount(int done, int total);
    // score half stars, at most ten.
    void SetStars(int score);
    void RemoveAllStars();
    // The stamp and its dust shown or hidden together.
    void SetComplete(bool complete);
    void SetLock(bool locked);

    void LoadAction();
    void LoadCompleteAction();
    void LoadDustAction();
    // Slams the stamp onto the card with its dust puff.
    void RunCompleteAction();

    UserEpisode* user_episode() const { return user_episode_; }
    EpisodeStatic* episode_static() const { return episode_static_; }
    engine::Sprite* card() const { return card_; }
    engine::LabelTTF* headline_label() const { return headline_label_; }
    engine::LabelTTF* puzzle_count_label() const { return puzzle_count_label_; }
    engine::Sprite* progress_fill() const { return progress_fill_; }
    engine::Sprite* complete_stamp() const { return complete_; }
    engine::Sprite* dust() const { return dust_; }
    engine::Sprite* lock() const { return lock_; }
    engine::Node* star_holder() const { return star_holder_; }

    virtual engine::Action* dust_action() const { return dust_action_; }
    // Retained; the old one released.
    virtual void set_dust_action(engine::Action* action);
    virtual engine::Action* complete_action() const { return complete_action_; }
    virtual void set_complete_action(engine::Action* action);

private:
    // Not owned: records live in the model.
    UserEpisode* user_episode_ = nullptr;
    EpisodeStatic* episode_static_ = nullptr;
    // Held by the card's node tree.
    engine::Sprite* card_ = nullptr;
    engine::LabelTTF* headline_label_ = nullptr;
    engine::LabelTTF* puzzle_count_label_ = nullptr;
    engine::Sprite* progress_fill_ = nullptr;
    engine::Sprite* complete_ = nullptr;
    engine::Sprite* dust_ = nullptr;
    engine::Sprite* lock_ = nullptr;
    engine::Node* star_holder_ = nullptr;
    // Owned.
    engine::Action* dust_action_ = nullptr;
    engine::Action* complete_action_ = nullptr;
};
