/*
 * Builds a newspaper article as one node, from the bottom up: the wrapped text at the origin, the
 * framed picture above it. The height is known only once the text is laid out, so the node's
 * content size is set last, ready for a scroll view to use.
 */
#include "views/episode/result/entity/episode_result_article.h"

#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "model/static/article_static.h"
#include "utils/engine_scene_util.h"

EpisodeResultArticle::EpisodeResultArticle() = default;
EpisodeResultArticle::~EpisodeResultArticle() = default;

bool EpisodeResultArticle::InitWithViewSize(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    view_size_ = size;
    return true;
}

void EpisodeResultArticle::ReloadWithData(ArticleStatic* article) {
    article_ = article;
    // Clears the previous text and frame, so loading again does not stack a second article on the
    // first.
    removeAllChildrenWithCleanup(true);
    const char* desc = article ? article->GetDesc() : nullptr;
    // As wide as the view and as high as the text needs.
    engine::LabelTTF* text =
        engine::LabelTTF::create(desc ? desc : "", kFont, kFontSize, engine::Size(view_size_.width, 0),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    text->setColor(engine::Color3B(0, 0, 0));
    text->setAnchorPoint(engine::Point(0, 0));
    text->setPosition(engine::Point(0, 0));
    addChild(text, kTextTag, kTextTag);
    const float text_height = text->getContentSize().height;

    engine::Sprite* frame = MakeSprite(kFrameImage);
    frame->setAnchorPoint(engine::Point(0, 0));
    // Text 300 high puts the frame at y 320; a frame 200 high then makes the content 520 high.
    frame->setPosition(engine::Point(0, text_height + kPictureGap));
    addChild(frame, kFrameTag, kFrameTag);

    engine::Sprite* picture = MakeSprite(article ? article->GetImageName() : nullptr);
    picture->setAnchorPoint(engine::Point(0, 0));
    picture->setPosition(engine::Point(0, 0));
    frame->addChild(picture);

    setContentSize(
        engine::Size(view_size_.width, text_height + kPictureGap + frame->getContentSize().height));
}
