/*
 * Checks the newspaper page that ends an episode: its texts and layout, its scrolling, the review
 * request and counting of the first showing, and the way back to the list. A test first calls
 * Finish, which restarts the episode, solves its puzzles and saves, and then ShowNewspaper, which
 * names no episode and so depends on the one Finish left current. SetCompleteReview has to come
 * before the page is shown wherever the review popup would get in the way. The banner queue, the
 * popups and the user's counters are read afterwards to see what the showing left behind.
 */
#include <ctime>
#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "episode_screen_fixture.h"
#include "model/static/article_static.h"
#include "utils/pm_audio_engine.h"
#include "utils/scroll_view.h"
#include "utils/velto_notificator.h"
#include "utils/velto_notificator_data.h"
#include "views/episode/result/entity/episode_result_article.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/episode/result/layer/episode_result_layer.h"
#include "views/popup/center_popup/review_popup_layer.h"

using Names = std::vector<std::string>;

namespace {

class EpisodeResultTest : public EpisodeScreenTest {
protected:
    // The current episode's newspaper, as the story's end shows it.
    EpisodeResultLayer* ShowNewspaper() {
        // The frame step comes before the running scene is read, so that the change to the
        // newspaper has taken place by then.
        data()->ShowArticle();
        h().StepFrames(1);
        auto* scene = Running<EpisodeResultScene>();
        return scene ? scene->result_layer() : nullptr;
    }
    // Banners of the cleared-episodes achievement queued so far.
    std::size_t EpisodeBanners() const {
        std::size_t count = 0;
        for (engine::Ref* element : *VeltoNotificator::SharedNotificator()->cached_notifications()) {
            auto* banner = engine::as<VeltoNotificatorData>(element);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. A failed cast stops the condition before image() is read, and the bool adds 0
            // or 1.
            count += banner && banner->image().rfind("acvm_noti_03_", 0) == 0;
        }
        return count;
    }
    static std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0: April 2026 is stored as 126 and 3.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        // A negative value lets mktime work out whether daylight saving applies; a fixed 0 could
        // move the hour in summer.
        local.tm_isdst = -1;
        return std::mktime(&local);
    }
};

TEST_F(EpisodeResultTest, PageShowsTheIssueDateHeadlineAndArticle) {
    // Month, day, hour and minute are single digits, so the expected "2026.04.09 07:05" also
    // proves the padding with zeros.
    Finish("ep_1", 10, LocalTime(2026, 4, 9, 7, 5));
    EpisodeResultLayer* page = ShowNewspaper();
    ASSERT_NE(page, nullptr);
    auto* article = page->article();
    ASSERT_NE(article, nullptr);
    EXPECT_STREQ(article->system_key(), "ar_ep_1");
    EXPECT_EQ(page->date_label()->getString(), Text("article_date", "2026.04.09 07:05"));
    EXPECT_EQ(page->headline_label()->getString(), "\"" + std::string(article->GetTitle()) + "\"");
    // Issue number 1 for every episode, its mark to its left.
    engine::Node* number = page->paper()->getChildByTag(EpisodeResultLayer::kNumberTag);
    engine::Node* mark = page->paper()->getChildByTag(EpisodeResultLayer::kNumberMarkTag);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->getPositionX(), number->getPositionX() - number->getContentSize().width);

    auto* content = engine::as<EpisodeResultArticle>(page->scroll_view()->getContainer());
    ASSERT_NE(content, nullptr);
    auto* text = engine::as<engine::LabelTTF>(content->getChildByTag(EpisodeResultArticle::kTextTag));
    engine::Node* frame = content->getChildByTag(EpisodeResultArticle::kFrameTag);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(text->getString(), article->GetDesc());
    // The picture above the text, the whole as wide as the view.
    EXPECT_FLOAT_EQ(frame->getPositionY(), text->getContentSize().height + EpisodeResultArticle::kPictureGap);
    // Heights add up from the bottom: a text of 200, a gap of 10 and a frame of 100 would put the
    // frame at 210 and make the content 310 high.
    EXPECT_FLOAT_EQ(content->getContentSize().height, frame->getPositionY() + frame->getContentSize().height);
    EXPECT_FLOAT_EQ(content->getContentSize().width, page->scroll_view()->getViewSize().width);
    EXPECT_FALSE(h().capture().logged("image not found"));
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(EpisodeResultTest, ShortArticleStandsStillAndALongOneScrollsWithItsBar) {
    // No review request over the page.
    data()->SetCompleteReview();
    Finish("ep_1", 10);
    EpisodeResultLayer* page = ShowNewspaper();
    ScrollView* view = page->scroll_view();
    // The still half needs an article that fits its view; if the demo text grew, the test would
    // stop here and not at the drag.
    ASSERT_LE(view->getContentSize().height, view->getViewSize().height);
    const engine::Point still = view->getContentOffset();
    // In world coordinates, since Drag works on the screen; the same point serves for the second
    // page.
    const engine::Point inside = view->convertToWorldSpace(engine::Point(200, 200));
    h().Drag(inside, inside + engine::Point(0, 150));
    h().StepSeconds(0.5);
    EXPECT_EQ(view->getContentOffset(), still);

    Finish("ep_2", 10);
    // Both pointers are fetched again, because the old ones belong to the first episode's page.
    page = ShowNewspaper();
    view = page->scroll_view();
    ASSERT_GT(view->getContentSize().height, view->getViewSize().height);
    // The top of the article first.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
    ASSERT_NE(view->getScrollbar(), nullptr);
    const float top = view->getContentOffset().y;
    h().Drag(inside, inside + engine::Point(0, 150));
    h().StepSeconds(0.5);
    // The page starts at its lowest offset, so only an upward drag can move it, and y must grow.
    EXPECT_GT(view->getContentOffset().y, top);
}

TEST_F(EpisodeResultTest, FirstShowingAsksForAReviewAndCountsTheEpisodeOnce) {
    Finish("ep_1", 10);
    ShowNewspaper();
    EXPECT_EQ(PMAudioEngine::SharedObject()->cur_bgm(), std::string("epilogue"));
    ASSERT_NE(Top<ReviewPopupLayer>(), nullptr);
    EXPECT_EQ(user()->played_episode(), 1);
    EXPECT_EQ(EpisodeBanners(), 1u);
    h().TapNode(Top<ReviewPopupLayer>()->no_item());
    EXPECT_EQ(env_.Events().back(), "write_review confirm=0");

    // Shown again (continuing the finished episode): nothing asked, nothing
    // counted.
    ShowNewspaper();
    // The player declined and never completed a review, so the popup is missing because this is
    // the second showing, not because of SetCompleteReview.
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(user()->played_episode(), 1);
    EXPECT_EQ(EpisodeBanners(), 1u);
}

TEST_F(EpisodeResultTest, PlayerWhoReviewedIsNotAskedButTheEpisodeCounts) {
    data()->SetCompleteReview();
    Finish("ep_1", 10);
    ShowNewspaper();
    EXPECT_EQ(Stack()->count(), 0u);
    // Counting must not hang on the review popup: without one, the counter and the banner still
    // come.
    EXPECT_EQ(user()->played_episode(), 1);
    EXPECT_EQ(EpisodeBanners(), 1u);
}

TEST_F(EpisodeResultTest, OnlyTheCloseButtonLeavesForTheList) {
    Finish("ep_1", 10);
    // Set after Finish this time, which is early enough: the flag only has to stand before the
    // page opens, or the popup would take the back key.
    data()->SetCompleteReview();
    EpisodeResultLayer* page = ShowNewspaper();
    h().PressBack();
    ASSERT_NE(Running<EpisodeResultScene>(), nullptr);
    EXPECT_EQ(Stack()->count(), 0u);
    h().TapNode(page->close_button());
    EXPECT_NE(List(), nullptr);
    EXPECT_EQ(env_.Effects().back(), "button_click1");
    // The list slams the finished episode's stamp.
    EXPECT_EQ(user()->complete_episode(), 1);
}

}  // namespace
