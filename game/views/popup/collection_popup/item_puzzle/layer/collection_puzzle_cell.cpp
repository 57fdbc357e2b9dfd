/*
 * Builds a row's fixed parts once in init and refills them on each ReloadWithData, so that a table
 * can reuse the cell for another puzzle. A refill first takes away what the last puzzle left, then
 * puts the badge, and adds stars and title only for a played puzzle. The cell must have come
 * through init, since the refill uses the child pointers unchecked.
 */
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_cell.h"

#include <string>

#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "model/static/puzzle_static.h"
#include "model/user/user_puzzle.h"

namespace {

// The row's fixed size (the data source's) and where its parts sit.
const engine::Point kRowCentre(280, 93);
const engine::Size kTitleSize(424, 116);
const engine::Point kStarsAt(116, 30);
const engine::Size kStarsSize(412, 52);
const engine::Color3B kTitleColor(0, 0, 0);
const engine::Color3B kNumberColor(255, 255, 255);

engine::Sprite* PictureOrEmpty(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

CollectionPuzzleCell::CollectionPuzzleCell() = default;
CollectionPuzzleCell::~CollectionPuzzleCell() = default;

CollectionPuzzleCell* CollectionPuzzleCell::create() {
    auto* cell = new CollectionPuzzleCell;
    // The reference from new is given back by hand on failure and through autorelease on success,
    // so the caller owns nothing either way.
    if (!cell->init()) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CollectionPuzzleCell::init() {
    if (!engine::TableViewCell::init()) return false;
    row_ = PictureOrEmpty(kRowImage);
    row_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    row_->setPosition(kRowCentre);
    addChild(row_);
    const engine::Size row = row_->getContentSize();

    const engine::Point top_right(row.width - 1, row.height - 1);
    cover_ = PictureOrEmpty(kCoverImage);
    cover_->setAnchorPoint(engine::Point(1, 1));
    cover_->setPosition(top_right);
    // With the highest z-order of the four children, the cover draws over badge, title and stars.
    row_->addChild(cover_, kCoverTag, kCoverTag);

    title_ = engine::LabelTTF::create("", kFont, kFontSize, kTitleSize, engine::TextHAlignment::Left,
                                      engine::TextVAlignment::Center);
    title_->setColor(kTitleColor);
    title_->setAnchorPoint(engine::Point(1, 1));
    title_->setPosition(top_right);
    row_->addChild(title_, kTitleTag, kTitleTag);

    stars_ = engine::Node::create();
    stars_->setAnchorPoint(engine::Point(0, 0));
    stars_->setPosition(kStarsAt);
    stars_->setContentSize(kStarsSize);
    row_->addChild(stars_, kStarsTag, kStarsTag);
    return true;
}

void CollectionPuzzleCell::ReloadWithData(UserPuzzle* puzzle, int row, int bookmark) {
    user_puzzle_ = puzzle;
    puzzle_static_ = puzzle ? engine::as<PuzzleStatic>(puzzle->static_data()) : nullptr;
    // PutIndexSprite and PutStars only add children, so without this clearing a reused row would
    // pile up badges and stars.
    row_->removeChildByTag(kBadgeTag, true);
    stars_->removeAllChildrenWithCleanup(true);
    title_->setString("");
    cover_->setVisible(false);
    // Comes before the return below, so an unplayed row has its badge placed too.
    PutIndexSprite(row, bookmark);
    if (!puzzle || !puzzle->IsPlayed()) {
        cover_->setVisible(true);
        return;
    }
    PutStars(static_cast<int>(puzzle->score()));
    if (puzzle_static_) title_->setString(puzzle_static_->GetTitle());
}

void CollectionPuzzleCell::PutIndexSprite(int row, int bookmark) {
    // A bookmark outside 1 to 5 gets no badge and therefore no number.
    if (bookmark < 1 || bookmark > kBookmarkCount) return;
    const std::string file = engine::String::createWithFormat("collection_puzzle_cell_label_%02d.png", bookmark)->str();
    engine::Sprite* badge = PictureOrEmpty(file.c_str());
    badge->setAnchorPoint(engine::Point(0, 1));
    badge->setPosition(engine::Point(0, row_->getContentSize().height));
    row_->addChild(badge, kBadgeTag, kBadgeTag);

    engine::LabelTTF* number = engine::LabelTTF::create(std::to_string(row), kFont, kFontSize);
    number->setColor(kNumberColor);
    const engine::Size size = badge->getContentSize();
    number->setPosition(engine::Point(size.width / 2, size.height / 2));
    badge->addChild(number);
}

// The score is held to 0 to 10, then split into whole and half stars. A score of 7 gives three
// full, one half and, from i = 4, one empty star, so there are always five.
void CollectionPuzzleCell::PutStars(int score) {
    if (score < 0) score = 0;
    if (score > 2 * kStarCount) score = 2 * kStarCount;
    const int full = score / 2;
    const bool half = score % 2 != 0;
    engine::Point at(0, 0);
    for (int i = 0; i < full; ++i) PutStar(kFullStarImage, at);
    if (half) PutStar(kHalfStarImage, at);
    for (int i = full + (half ? 1 : 0); i < kStarCount; ++i) PutStar(kEmptyStarImage, at);
}

void CollectionPuzzleCell::PutStar(const char* file, engine::Point& point) {
    engine::Sprite* star = PictureOrEmpty(file);
    star->setAnchorPoint(engine::Point(0, 0));
    star->setPosition(point);
    stars_->addChild(star);
    // Moves the caller's point, which is how PutStars lines the stars up: after a star 40 wide at
    // 0, the next one goes to 42.
    point.x += star->getContentSize().width + kStarGap;
}
