/*
 * Builds the sprites of one punch card board and turns taps into moves. InitWithGameManager makes
 * the parts in a fixed order, because each step measures or fills what an earlier one made. A tap
 * on the card on top changes the model from here and then asks the manager for a check; a tap on a
 * thumbnail goes to the manager, which updates the model and calls back into ShowCard. Cards and
 * marker exist from the start but join the tree only when a card is laid, so this layer holds
 * references to them.
 */
#include "puzzles/punch_card/layer/punch_card_layer.h"

#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "puzzles/punch_card/manager/punch_card_manager.h"
#include "puzzles/punch_card/model/punch_card_model.h"
#include "utils/engine_scene_util.h"
#include "utils/locale_text.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

// Cells on a large card: 84 apart from (26, 438) at the top left.
constexpr float kCellLeft = 26;
constexpr float kCellTop = 438;
constexpr float kCellStep = 84;
// The same on a thumbnail.
constexpr float kThumbLeft = 6;
constexpr float kThumbTop = 84;
constexpr float kThumbStep = 16.6f;
// Letters in a box of 78 x 78 at a cell's top-left corner.
constexpr float kLetterBox = 78;
constexpr float kLetterFontSize = 40;
constexpr float kRetryFontSize = 28;
// The margin round the board's parts.
constexpr float kMargin = 6;

}  // namespace

PunchCardLayer::PunchCardLayer() = default;

PunchCardLayer::~PunchCardLayer() {
    manager_ = nullptr;
}

// Row 0 has the highest y, so y falls as the row grows. Cell 7 is column 2, row 1: x = 26 + 2 * 84
// = 194, y = 438 - 84 = 354. Letters and large caps both use this, which is what makes a cap cover
// its letter exactly.
engine::Point PunchCardLayer::GeneratePositionFromCoord(int cell) {
    const int column = cell % PunchCardModel::kSide;
    const int row = cell / PunchCardModel::kSide;
    return engine::Point(kCellLeft + kCellStep * static_cast<float>(column),
                         kCellTop - kCellStep * static_cast<float>(row));
}

// Same scheme at thumbnail scale: cell 7 gives x = 6 + 2 * 16.6 = 39.2 and y = 84 - 16.6 = 67.4.
engine::Point PunchCardLayer::GenerateThumPositionFromCoord(int cell) {
    const int column = cell % PunchCardModel::kSide;
    const int row = cell / PunchCardModel::kSide;
    return engine::Point(kThumbLeft + kThumbStep * static_cast<float>(column),
                         kThumbTop - kThumbStep * static_cast<float>(row));
}

// An index that is no card gives null instead of reading past the array; ShowCard and ShowRotation
// rely on this as their range check.
engine::Sprite* PunchCardLayer::card(int which) const {
    return PunchCardModel::IsCard(which) ? cards_of_[which].get() : nullptr;
}

engine::Sprite* PunchCardLayer::thumbnail(int which) const {
    return PunchCardModel::IsCard(which) ? thumbnails_of_[which] : nullptr;
}

// Without a manager or a game board the size is a default one, and the board is still built, only
// without caps and letters when the manager is missing. The manager must have reset its model
// before this call, since caps and letters are read from it here.
bool PunchCardLayer::InitWithGameManager(PunchCardManager* manager) {
    manager_ = manager;
    engine::Node* game_board =
        manager && manager->root_layer() ? manager->root_layer()->game_board() : nullptr;
    const engine::Size size = game_board ? game_board->getContentSize() : engine::Size();
    setContentSize(size);

    board_ = engine::Node::create();
    board_->setContentSize(size);
    board_->setAnchorPoint(engine::Point(0, 0));
    board_->setPosition(engine::Point(0, 0));
    addChild(board_);
    background_ = puzzle_ui::MakeSprite(kBackgroundImage);
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    board_->addChild(background_, kBackgroundZOrder);

    retry_item_ =
        MakeMenuItemSprite(kRetryImage, this, engine::objectHandler(&PunchCardLayer::OnRetryButtonClicked));
    retry_item_->autorelease();
    // Anchored by its top-left corner, so the button hangs kMargin in from the board's top-left
    // corner whatever its height.
    retry_item_->setAnchorPoint(engine::Point(0, 1));
    retry_item_->setPosition(engine::Point(kMargin, size.height - kMargin));
    puzzle_ui::AddCentredLabel(retry_item_, LocaleText("retry"), "Helvetica-Bold", kRetryFontSize);
    engine::Menu* menu = engine::Menu::create(retry_item_);
    menu->setPosition(engine::Point(0, 0));
    board_->addChild(menu, kRetryZOrder);

    MakeCards();
    // Has to follow MakeCards: before it card() returns null for both.
    if (manager) manager->set_cards(card(kCard1), card(kCard2));
    MakeThumbnails();
    MakeContainers();
    MakeLetters();
    // The strip is made before its container, because MakeContainers takes the container's size
    // from it; so it can only be put in here.
    thumbnails_->addChild(strip_);
    return true;
}

// The caps are children of their card's sprite, so turning the card carries them along. The cards
// are not added to the tree here; cards_of_ keeps them until ShowCard lays them.
void PunchCardLayer::MakeCards() {
    const PunchCardModel* model = manager_ ? &manager_->model() : nullptr;
    for (int which : {kCard1, kCard2}) {
        engine::Sprite* sprite = puzzle_ui::MakeSprite(kCardImages[which]);
        const engine::Size size = sprite->getContentSize();
        // Centre anchor, so a rotation turns the card about its middle and the grid of caps stays
        // over the grid of letters.
        sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
        sprite->setPosition(engine::Point(size.width / 2, size.height / 2));
        // RotateTopCard reads this tag back to learn which card lies on top.
        sprite->setTag(which);
        if (model) {
            for (int cell : model->params().caps[static_cast<std::size_t>(which)]) {
                engine::Sprite* cap = puzzle_ui::MakeSprite(kCapImages[which]);
                cap->setAnchorPoint(engine::Point(0, 1));
                cap->setPosition(GeneratePositionFromCoord(cell));
                sprite->addChild(cap);
            }
        }
        cards_of_[which] = sprite;
    }
}

void PunchCardLayer::MakeThumbnails() {
    const PunchCardModel* model = manager_ ? &manager_->model() : nullptr;
    strip_ = puzzle_ui::MakeSprite(kStripImage);
    strip_->setAnchorPoint(engine::Point(0, 0));
    strip_->setPosition(engine::Point(0, 0));
    const engine::Size strip = strip_->getContentSize();
    for (int which : {kCard1, kCard2}) {
        engine::Sprite* thumb = puzzle_ui::MakeSprite(kThumbnailImages[which]);
        thumb->setTag(which);
        thumbnails_of_[which] = thumb;
    }
    // Splits the free width into four: one part outside each thumbnail and two between them. With
    // a strip of 400 and thumbnails of 100, x0 = (400 - 200) / 4 = 50, so they span 50 to 150 and
    // 250 to 350.
    const float x0 = (strip.width - 2 * thumbnails_of_[kCard1]->getContentSize().width) / 4;
    thumbnails_of_[kCard1]->setAnchorPoint(engine::Point(0, 0.5f));
    thumbnails_of_[kCard1]->setPosition(engine::Point(x0, strip.height / 2));
    thumbnails_of_[kCard2]->setAnchorPoint(engine::Point(1, 0.5f));
    thumbnails_of_[kCard2]->setPosition(engine::Point(strip.width - x0, strip.height / 2));
    for (int which : {kCard1, kCard2}) {
        engine::Sprite* thumb = thumbnails_of_[which];
        if (model) {
            for (int cell : model->params().caps[static_cast<std::size_t>(which)]) {
                engine::Sprite* cap = puzzle_ui::MakeSprite(kThumbnailCapImages[which]);
                cap->setAnchorPoint(engine::Point(0, 1));
                cap->setPosition(GenerateThumPositionFromCoord(cell));
                thumb->addChild(cap);
            }
        }
        strip_->addChild(thumb);
    }
    // ShowCard takes the marker off the tree and adds it again on each call; marker_ref_ keeps it
    // alive in between, and marker_ is the same sprite as a plain pointer.
    marker_ref_ = puzzle_ui::MakeSprite(kMarkerImage);
    marker_ = marker_ref_.get();
    marker_->setTag(kMarkerTag);
    engine::Sprite* overlay = puzzle_ui::MakeSprite(kMarkerOverlayImage);
    const engine::Size marker = marker_->getContentSize();
    overlay->setPosition(engine::Point(marker.width / 2, marker.height / 2));
    marker_->addChild(overlay);
}

void PunchCardLayer::MakeContainers() {
    const engine::Size size = getContentSize();
    const engine::Size strip = strip_->getContentSize();
    const engine::Size card_size = cards_of_[kCard1]->getContentSize();
    // The height left between the retry button and the strip, with yc its middle. For a board 600
    // high, a button of 54 and a strip of 100, free = 600 - 6 - 54 - 100 - 6 = 434 and yc = 106 +
    // 217 = 323, halfway between 106 and 540.
    const float free = size.height - kMargin - retry_item_->getContentSize().height - strip.height - kMargin;
    const float yc = strip.height + kMargin + free / 2;

    letters_ = engine::Node::create();
    cards_ = engine::Node::create();
    // Letters and cards share size, anchor and position, so one cell position means the same spot
    // in both. Changing only one of them would shift the caps off the letters.
    for (engine::Node* container : {letters_, cards_}) {
        container->setContentSize(card_size);
        container->setAnchorPoint(engine::Point(0.5f, 0.5f));
        container->setPosition(engine::Point(size.width / 2, yc));
    }
    thumbnails_ = engine::Node::create();
    // As large as the strip, which sits at its origin, so a position inside the strip is also
    // valid in this container. ShowCard places the marker on that basis.
    thumbnails_->setContentSize(strip);
    thumbnails_->setAnchorPoint(engine::Point(0.5f, 0));
    thumbnails_->setPosition(engine::Point(size.width / 2, kMargin));
    board_->addChild(thumbnails_, kThumbnailsZOrder);
    board_->addChild(letters_, kLettersZOrder);
    board_->addChild(cards_, kCardsZOrder);
}

// Each letter is centred in a box of 78 hung from its cell's top-left corner; with cells 84 apart
// that leaves 6 between boxes.
void PunchCardLayer::MakeLetters() {
    if (!manager_) return;
    for (int cell = 0; cell < PunchCardModel::kCells; ++cell) {
        engine::LabelTTF* letter =
            engine::LabelTTF::create(manager_->model().character(cell), "Helvetica-Bold", kLetterFontSize,
                                     engine::Size(kLetterBox, kLetterBox), engine::TextHAlignment::Center,
                                     engine::TextVAlignment::Center);
        if (!letter) continue;
        letter->setAnchorPoint(engine::Point(0, 1));
        letter->setPosition(GeneratePositionFromCoord(cell));
        letters_->addChild(letter);
    }
}

// Shows a lay that the manager has already made in the model, and may be called for a card that is
// laid already. It neither changes the model nor checks for completion.
void PunchCardLayer::ShowCard(int which) {
    engine::Sprite* sprite = card(which);
    if (!sprite) return;
    // Removal drops the tree's reference to the marker, and below to the card; marker_ref_ and
    // cards_of_ keep both alive until they are added again.
    marker_->removeFromParentAndCleanup(true);
    marker_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Added again: above the other card.
    sprite->removeFromParentAndCleanup(true);
    cards_->addChild(sprite);
    top_card_ = sprite;
    engine::Sprite* thumb = thumbnails_of_[which];
    const float half = thumb->getContentSize().width / 2;
    const engine::Point at = thumb->getPosition();
    // Aims at the thumbnail's centre. Card 1 is anchored at its left edge and card 2 at its right,
    // so half a width is added for one and taken off for the other: thumbnails of 100 at x = 50
    // and x = 350 give 100 and 300.
    marker_->setPosition(engine::Point(which == kCard1 ? at.x + half : at.x - half, at.y));
    thumbnails_->addChild(marker_);
}

// The sprite's angle is copied from the model, not added to, so the two cannot drift apart.
void PunchCardLayer::ShowRotation(int which) {
    if (engine::Sprite* sprite = card(which))
        sprite->setRotation(static_cast<float>(manager_ ? manager_->model().rotation(which) : 0));
}

// The model turns its own top card and the tag names the sprite to update; they agree because the
// manager's ShowCard and RunPuzzleComplete set both sides. The caller has to ask for the
// completion check.
void PunchCardLayer::RotateTopCard() {
    if (!manager_ || !top_card_) return;
    manager_->mutable_model().RotateTopCard();
    ShowRotation(top_card_->getTag());
}

void PunchCardLayer::OnRetryButtonClicked(engine::Ref*) {
    if (!manager_ || !manager_->is_running()) return;
    // The item may go with the board it stands on: keep it for the call.
    engine::RefPtr<engine::MenuItemSprite> item(retry_item_);
    // Disabled for the length of the call, so the button takes no second click meanwhile.
    item->setEnabled(false);
    // A confirmed retry makes the manager drop this layer, so after this call only the local item
    // is used, no member.
    manager_->RunRetry();
    item->setEnabled(true);
}

// RunPuzzle switches touches on and StopPuzzle off. Priority and swallowing are set first, so they
// are in place when touches get enabled.
void PunchCardLayer::SetRunning(bool running) {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(running);
}

// The card on top is tested before the thumbnails, so it wins where they overlap. Returning true
// claims the touch; a tap on neither is left to others. A card lying underneath cannot be turned
// until its thumbnail brings it up.
bool PunchCardLayer::onTouchBegan(engine::Touch* touch) {
    if (!manager_) return false;
    const engine::Point at = touch->getLocation();
    if (top_card_ && IsLocatedInNode(at, top_card_)) {
        PMAudioEngine::SharedObject()->PlayTouchObject();
        RotateTopCard();
        // Needed here because RotateTopCard only changes the model and the sprite.
        manager_->CheckComplete();
        return true;
    }
    for (int which : {kCard1, kCard2}) {
        if (!IsLocatedInNode(at, thumbnails_of_[which])) continue;
        PMAudioEngine::SharedObject()->PlayPutObject();
        // This call runs the completion check itself, so none follows.
        manager_->ShowCard(which);
        return true;
    }
    return false;
}
