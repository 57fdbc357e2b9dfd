#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class ArticleStatic;
class EpisodeResultScene;
class ReviewPopupLayer;
class ScrollView;

// The newspaper page: issue number, publication date (the episode's clear
// time), the headline in quotation marks, and the article picture and text
// in a scroll view. Entering the stage plays the epilogue and, the first
// time a further episode has been cleared, asks for a store review and
// counts the cleared episodes.
class EpisodeResultLayer : public engine::Layer {
public:
    // Children of the layer (z-order and tag are equal).
    enum tagLayer {
        kBackgroundTag = 1,
        kPaperTag = 2,
        kScrollTag = 4,
        kCloseMenuTag = 5,
    };
    // Children of the paper.
    enum tagPaper {
        kNumberMarkTag = 0,
        kNumberTag = 1,
        kDateTag = 2,
        kHeadLineTag = 3,
        kDecorationTag = 3,
    };
    static constexpr int kCloseButtonTag = 5;
    // Cleared episodes are achievement category 3.
    static constexpr unsigned int kEpisodeAchievement = 3;

    EpisodeResultLayer();
    ~EpisodeResultLayer() override;

    // The layer's set-up (false stops here), then the empty page. True.
    bool InitWithScene(EpisodeResultScene* scene);
    // Fills the page with the article.
    void ReloadWithData(ArticleStatic* article);

    void PutBaseUI();
    void PutPublishedDate();
    void PutHeadLine();
    void PutArticle();
    void SetNewsTitle(int number);
    void SetPublishedDate();
    void SetHeadLine();
    void SetArticle();

    void onEnter() override;
    void onExit() override;
    // The review request and the achievement count, once per further
    // cleared episode.
    void CheckEpisodeClear();
    void ShowReviewPopup();
    void LoadReviewPopup();
    void OnCloseButtonClicked(engine::Ref* sender);

    EpisodeResultScene* scene() const { return scene_; }
    engine::Sprite* paper() const { return paper_; }
    engine::Sprite* decoration() const { return decoration_; }
    engine::MenuItemSprite* close_button() const { return close_button_; }
    ScrollView* scroll_view() const { return scroll_view_; }
    engine::LabelTTF* date_label() const { return date_label_; }
    engine::LabelTTF* headline_label() const { return headline_label_; }
    ArticleStatic* article() const { return article_; }
    ReviewPopupLayer* review_popup() const { return review_popup_; }

private:
    EpisodeResultScene* scene_ = nullptr;  // not owned
    // Held by the layer's node tree.
    engine::Sprite* paper_ = nullptr;
    engine::Sprite* decoration_ = nullptr;
    engine::MenuItemSprite* close_button_ = nullptr;
    ScrollView* scroll_view_ = nullptr;
    engine::LabelTTF* date_label_ = nullptr;
    engine::LabelTTF* headline_label_ = nullptr;
    ArticleStatic* article_ = nullptr;  // not owned
    // Opened on this scene's stack, which owns it; cleared, not released.
    ReviewPopupLayer* review_popup_ = nullptr;
};
