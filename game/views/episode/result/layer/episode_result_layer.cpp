/*
 * Shows an episode's article as a newspaper page with issue number, date, headline and scrolling
 * text. InitWithScene builds the fixed parts with empty labels, and ReloadWithData then fills them
 * from the article, so it has to come second. Entering the stage starts the music and compares the
 * cleared episodes with the count stored on the user, which decides whether to ask for a review.
 * The close button replaces the scene with a fresh episode list.
 */
#include "views/episode/result/layer/episode_result_layer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/article_static.h"
#include "model/user/User.h"
#include "model/user/user_episode.h"
#include "utils/engine_scene_util.h"
#include "utils/locale_text.h"
#include "utils/pm_audio_engine.h"
#include "utils/scroll_view.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/result/entity/episode_result_article.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/popup/center_popup/review_popup_layer.h"

namespace {

const char* const kBackgroundImage = "episode05_background_03.png";
const char* const kPaperImage = "episode_result_paper.png";
const char* const kDecorationImage = "episode_result_etc.png";
const char* const kCloseImage = "episode_result_button.png";
const char* const kNumberImagePrefix = "episode05_no_";
const char* const kNumberMarkImage = "episode05_no_no.png";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// The paper hangs this far below the window's top.
constexpr float kPaperTop = 20;
// In the paper: the decoration's foot, shifted left of the window's middle.
constexpr float kDecorationShift = 16;
constexpr float kDecorationBottom = 84;
// From the layer's foot, not the paper's: the button's menu is a child of the layer.
constexpr float kCloseButtonBottom = 40;
constexpr float kCloseFontSize = 32;
// The issue number's lower-right corner, from the paper's top right.
constexpr float kNumberRightMargin = 76;
// Down to the foot of the digits, since they are anchored at their lower right corner.
constexpr float kNumberTopMargin = 72;
// Text lines and the article, from the paper's top.
const engine::Size kDateSize(506, 30);
constexpr float kDateLeft = 48;
constexpr float kDateTopMargin = 90;
constexpr float kDateFontSize = 24;
const engine::Size kHeadLineSize(506, 62);
constexpr float kHeadLineLeft = 50;
// The boxes follow closely: the date takes 90 to 120 below the paper's top, the headline 122 to
// 184, and the article starts at 200. Changing one height or margin means checking the next.
constexpr float kHeadLineTopMargin = 122;
constexpr float kHeadLineFontSize = 30;
constexpr float kArticleWidth = 506;
constexpr float kArticleLeft = 52;
constexpr float kArticleTopMargin = 200;
// Kept free between the article and the decoration.
constexpr float kArticleBottomGap = 24;

engine::LabelTTF* AddTextLine(engine::Node* paper, const char* font, float size, const engine::Size& box,
                              engine::TextHAlignment h, engine::TextVAlignment v,
                              const engine::Point& position, int tag) {
    engine::LabelTTF* label = engine::LabelTTF::create("", font, size, box, h, v);
    label->setColor(kBlack);
    // Anchored at the upper left, so the position is the box's top left corner in the paper and
    // margins can be taken straight from the paper's height.
    label->setAnchorPoint(engine::Point(0, 1));
    label->setPosition(position);
    paper->addChild(label, tag, tag);
    return label;
}

}  // namespace

EpisodeResultLayer::EpisodeResultLayer() = default;

EpisodeResultLayer::~EpisodeResultLayer() {
    // There is no reference to give back here: ShowReviewPopup releases the popup it loads before
    // it returns.
    review_popup_ = nullptr;
}

bool EpisodeResultLayer::InitWithScene(EpisodeResultScene* scene) {
    if (!engine::Layer::init()) return false;
    scene_ = scene;
    // Has to come first: the date, headline and article are placed by the paper's size, and the
    // article's height also depends on the decoration.
    PutBaseUI();
    PutPublishedDate();
    PutHeadLine();
    PutArticle();
    return true;
}

void EpisodeResultLayer::ReloadWithData(ArticleStatic* article) {
    // Set before the calls below, since the date, headline and article setters read it from the
    // member. The issue number does not depend on the article.
    article_ = article;
    SetNewsTitle(1);
    SetPublishedDate();
    SetHeadLine();
    SetArticle();
}

void EpisodeResultLayer::PutBaseUI() {
    const engine::Size win = getContentSize();
    engine::Sprite* background = MakeSprite(kBackgroundImage);
    background->setAnchorPoint(engine::Point(0, 0.5f));
    background->setPosition(engine::Point(0, win.height / 2));
    addChild(background, kBackgroundTag, kBackgroundTag);

    paper_ = MakeSprite(kPaperImage);
    paper_->setAnchorPoint(engine::Point(0.5f, 1));
    // Hung by its top edge, so a paper of another height grows or shrinks at the foot while the
    // text lines keep their distance from the top.
    paper_->setPosition(engine::Point(win.width / 2, win.height - kPaperTop));
    addChild(paper_, kPaperTag, kPaperTag);

    decoration_ = MakeSprite(kDecorationImage);
    decoration_->setAnchorPoint(engine::Point(0.5f, 0));
    decoration_->setPosition(engine::Point(win.width / 2 - kDecorationShift, kDecorationBottom));
    paper_->addChild(decoration_, kDecorationTag, kDecorationTag);

    close_button_ = MakeMenuItemSprite(kCloseImage, this,
                                       engine::objectHandler(&EpisodeResultLayer::OnCloseButtonClicked));
    close_button_->setTag(kCloseButtonTag);
    close_button_->setAnchorPoint(engine::Point(0.5f, 0));
    close_button_->setPosition(engine::Point(win.width / 2, kCloseButtonBottom));
    // The caption's box is as large as the button and starts at its corner, so centring the text
    // in the box centres it on the button.
    engine::LabelTTF* caption = engine::LabelTTF::create(
        LocaleText("close"), "Helvetica-Bold", kCloseFontSize, close_button_->getContentSize(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    caption->setColor(kWhite);
    caption->setAnchorPoint(engine::Point(0, 0));
    caption->setPosition(engine::Point(0, 0));
    close_button_->addChild(caption);
    engine::Menu* menu = engine::Menu::create(close_button_);
    // With the menu at the origin, the button's position counts from the layer's lower left
    // corner.
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kCloseMenuTag, kCloseMenuTag);
    // Released only after the menu has taken the button; from then on the menu keeps close_button_
    // alive.
    close_button_->release();
}

void EpisodeResultLayer::PutPublishedDate() {
    const float paper_height = paper_->getContentSize().height;
    date_label_ = AddTextLine(paper_, "Helvetica-Light", kDateFontSize, kDateSize,
                              engine::TextHAlignment::Left, engine::TextVAlignment::Top,
                              engine::Point(kDateLeft, paper_height - kDateTopMargin), kDateTag);
}

void EpisodeResultLayer::PutHeadLine() {
    const float paper_height = paper_->getContentSize().height;
    headline_label_ =
        AddTextLine(paper_, "Helvetica-Bold", kHeadLineFontSize, kHeadLineSize,
                    engine::TextHAlignment::Center, engine::TextVAlignment::Center,
                    engine::Point(kHeadLineLeft, paper_height - kHeadLineTopMargin), kHeadLineTag);
}

void EpisodeResultLayer::PutArticle() {
    const engine::Size win = getContentSize();
    const engine::Size paper = paper_->getContentSize();
    // What the paper has left between the headline and the decoration, never below zero. With a
    // paper 900 high and a decoration 100 high: 900 - 200 - 24 - 100 - 84 = 492.
    const float height = std::max(0.0f, paper.height - kArticleTopMargin - kArticleBottomGap -
                                            decoration_->getContentSize().height - kDecorationBottom);
    scroll_view_ = new ScrollView;
    scroll_view_->initWithViewSize(engine::Size(kArticleWidth, height), nullptr);
    scroll_view_->setDirection(kScrollViewDirectionVertical);
    scroll_view_->setAnchorPoint(engine::Point(0, 0));
    // The scroll view is a child of the layer, so offsets within the paper are converted. In a
    // window of 640 by 960 with a paper 600 wide and a height of 492, it sits at x 20 + 52 = 72
    // and y 960 - 20 - 200 - 492 = 248.
    scroll_view_->setPosition(engine::Point((win.width - paper.width) / 2 + kArticleLeft,
                                            win.height - kPaperTop - kArticleTopMargin - height));
    addChild(scroll_view_, kScrollTag, kScrollTag);
    scroll_view_->release();
}

void EpisodeResultLayer::SetNewsTitle(int number) {
    // Takes away the digits and mark of an earlier call, so loading another article does not draw
    // over them.
    paper_->removeChildByTag(kNumberMarkTag, true);
    paper_->removeChildByTag(kNumberTag, true);
    const engine::Size paper = paper_->getContentSize();
    char image[64];
    std::snprintf(image, sizeof image, "%s%d.png", kNumberImagePrefix, number);
    engine::Sprite* digits = MakeSprite(image);
    digits->setAnchorPoint(engine::Point(1, 0));
    digits->setPosition(engine::Point(paper.width - kNumberRightMargin, paper.height - kNumberTopMargin));
    paper_->addChild(digits, kNumberTag, kNumberTag);
    engine::Sprite* mark = MakeSprite(kNumberMarkImage);
    mark->setAnchorPoint(engine::Point(1, 0));
    // The digits keep a fixed right edge and the mark ends where they begin, so a wider number
    // pushes the mark left. On a paper 600 wide, digits 30 wide span 494 to 524 and the mark ends
    // at 494.
    mark->setPosition(
        engine::Point(digits->getPositionX() - digits->getContentSize().width, digits->getPositionY()));
    paper_->addChild(mark, kNumberMarkTag, kNumberMarkTag);
}

void EpisodeResultLayer::SetPublishedDate() {
    auto* episode = article_ ? engine::as<UserEpisode>(article_->GetUserEpisode()) : nullptr;
    // Without the episode's record there is no date to show.
    if (!episode) {
        date_label_->setString("");
        return;
    }
    const std::time_t cleared = static_cast<std::time_t>(episode->clear_time());
    std::tm local{};
    localtime_r(&cleared, &local);
    char date[64];
    // The year in tm counts from 1900 and the month from 0: year 124, month 2, day 5 at 9:07 gives
    // "2024.03.05 09:07", in the device's time zone.
    std::snprintf(date, sizeof date, "%d.%02d.%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    date_label_->setString(LocaleText("article_date", date));
}

void EpisodeResultLayer::SetHeadLine() {
    const char* title = article_ ? article_->GetTitle() : nullptr;
    // A missing article or title leaves just the pair of quotes.
    headline_label_->setString(std::string("\"") + (title ? title : "") + "\"");
}

void EpisodeResultLayer::SetArticle() {
    // The epilogue starts when the page enters the stage: a newspaper taken
    // off again before it is ever shown (an episode ended inside a puzzle
    // trip) plays nothing.
    auto* content = new EpisodeResultArticle;
    content->InitWithViewSize(scroll_view_->getViewSize());
    content->setAnchorPoint(engine::Point(0, 0));
    content->setPosition(engine::Point(0, 0));
    // Laid out before it goes into the scroll view, because this is what gives the content its
    // size, and the inset and starting offset are worked out afterwards.
    content->ReloadWithData(article_);
    scroll_view_->setContainer(content);
    scroll_view_->setDirection(kScrollViewDirectionVertical);
    scroll_view_->setScrollbar(true);
    scroll_view_->setScrollbarAlignment(kVeltoScrollbarAlignRightOrBottom);
    scroll_view_->setLockScrollInsetForFit(true);
    scroll_view_->setBounceable(false);
    scroll_view_->updateInset();
    // The top of the article first.
    scroll_view_->setContentOffset(engine::Point(0, scroll_view_->minContainerOffset().y), false);
    content->release();
}

void EpisodeResultLayer::onEnter() {
    engine::Layer::onEnter();
    PMAudioEngine::SharedObject()->PlayEpilogue();
    CheckEpisodeClear();
}

void EpisodeResultLayer::onExit() {
    engine::Layer::onExit();
}

void EpisodeResultLayer::CheckEpisodeClear() {
    DataController* data = DataController::SharedController();
    unsigned int complete = 0;
    unsigned int cleared_once = 0;
    data->GetClearedEpisodeNum(complete, cleared_once);
    User* user = data->model() ? data->model()->user() : nullptr;
    if (!user) return;
    // Compares with the count stored at the last request, so entering again asks nothing. With 1
    // stored and 2 cleared the popup opens and 2 is stored; next time 2 >= 2 stops here.
    if (static_cast<unsigned int>(user->played_episode()) >= cleared_once) return;
    ShowReviewPopup();
    // Runs even when ShowReviewPopup opened nothing because the review is already done, so the
    // count and the achievement still keep up.
    user->set_played_episode(static_cast<int>(cleared_once), true);
    data->NotifyAchievement(kEpisodeAchievement, cleared_once);
}

void EpisodeResultLayer::ShowReviewPopup() {
    // A player who has already reviewed is not asked again, and no popup is built.
    if (DataController::SharedController()->IsCompleteReview()) return;
    if (!review_popup_) LoadReviewPopup();
    // Opened before the release below, while the reference from LoadReviewPopup still keeps it
    // alive.
    review_popup_->OpenPopup(true, true);
    review_popup_->release();
    // The scene's stack owns it now and frees it when it closes.
    review_popup_ = nullptr;
}

void EpisodeResultLayer::LoadReviewPopup() {
    // The reference from new stays in review_popup_ until ShowReviewPopup gives it up.
    review_popup_ = new ReviewPopupLayer;
    review_popup_->Init();
}

void EpisodeResultLayer::OnCloseButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    auto* list = new EpisodeChoiceScene;
    list->init();
    // The list is loaded before the scene goes to the director, so it is ready when the scene is
    // first shown.
    list->ResetGameData();
    engine::Director::shared().replaceScene(list);
    list->release();
}
