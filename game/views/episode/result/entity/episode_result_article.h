#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class ArticleStatic;

// The newspaper's scrolled content: the article picture in its frame above
// the article text, as wide as the view.
class EpisodeResultArticle : public engine::Node {
public:
    static constexpr int kFrameTag = 1;
    static constexpr int kTextTag = 3;
    static constexpr const char* kFont = "Helvetica";
    static constexpr float kFontSize = 28;
    static constexpr const char* kFrameImage = "episode_result_thum_guide.png";
    // Between the text's top and the frame.
    static constexpr float kPictureGap = 20;

    EpisodeResultArticle();
    ~EpisodeResultArticle() override;

    // Keeps the view size. True.
    bool InitWithViewSize(const engine::Size& size);
    // Lays the article out again; the content size follows it.
    void ReloadWithData(ArticleStatic* article);

    const engine::Size& view_size() const { return view_size_; }
    ArticleStatic* article() const { return article_; }

private:
    engine::Size view_size_;
    ArticleStatic* article_ = nullptr;  // not owned
};
