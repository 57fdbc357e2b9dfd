/*
 * Builds the screen for the number-card puzzle and keeps it in step with SolitaireBoard, which
 * holds the cards' places, the sums and the completion test. Init loads the board, makes the
 * sprites, and positions them through one cached layout. During play a picked card is reported to
 * the board, and a drop is turned into an area and an index for it; the sprites and labels are
 * then updated from the board's answer. The sprites only mirror the board, so changes go to the
 * board first and RelocateCards follows.
 */
#include "puzzles/solitaire/manager/solitaire_manager.h"

#include <string>

#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "model/user/user_puzzle.h"
#include "puzzles/solitaire/entity/solitaire_card.h"
#include "puzzles/solitaire/view/solitaire_view.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/solitaire/manager/solitaire_manager";

constexpr float kLabelSize = 22;
const engine::Color3B kLabelColor(103, 195, 235);
constexpr float kSlotGap = 10;
constexpr float kRackBottom = 20;
// The board sits a little above the middle of the background.
constexpr float kBoardRise = 1.7f;

}  // namespace

SolitaireManager::SolitaireManager() = default;

SolitaireManager::~SolitaireManager() {
    // Cards can outlive the manager through other references; without the pointer they refuse
    // touches.
    for (SolitaireCard* card : cards_) card->set_manager(nullptr);
}

std::string SolitaireManager::GetFileName(kPM_SOLITAIRE_FILE_TYPE type) const {
    // Indexed directly by the file type, so the order must match the enum. With the key "abc" the
    // first format gives "abc_block.png".
    const char* formats[] = {"%s_block%s", "%s_card_block%s", "%s_card%s", "%s_card_layed%s"};
    return engine::formatString(formats[type], system_key_.c_str(), ".png");
}

// The order matters: the view must exist before blocks are added to it, and blocks and cards must
// exist before InitCardBlocks, whose first call to Layout fixes the sizes for good. The cards take
// their places only after they have been added to the view, and the sums are worked out once the
// cards lie in place.
void SolitaireManager::Init(PuzzleRootLayer* root) {
    if (!root) PM_FAILED_CHECK(kSourcePath);
    root_ = root;
    InitVariables();
    InitView();
    InitBlocks();
    InitCards();
    InitCardBlocks();
    InitLabels();
    LoadBlocks();
    LoadCards();
    LoadLabels();
    AttatchAndMakeView();
    RelocateCards();
    board_.ReCalculateSums();
    RefreshLabels();
}

void SolitaireManager::InitVariables() {
    UserPuzzle* puzzle = root_ ? root_->GetUserPuzzle() : nullptr;
    engine::String* key = puzzle ? GetSystemKey(puzzle) : nullptr;
    // Falls back from GetSystemKey to the puzzle's own key and then to an empty one. The key is
    // the front part of each picture name.
    system_key_ = key ? key->str() : (puzzle && puzzle->system_key() ? puzzle->system_key() : "");
    board_.Load(puzzle ? puzzle->GetArgs() : nullptr);
}

void SolitaireManager::InitView() {
    view_ = SolitaireView::create();
    view_->Init(this, board_.block_num_x(), board_.block_num_y(), board_.card_num(), board_.card_frame_num());
}

void SolitaireManager::InitBlocks() {
    const int x = board_.block_num_x();
    const int y = board_.block_num_y();
    if (x < 1 && y < 1) PM_FAILED_CHECK(kSourcePath);
    if (x < 1 || y < 1) return;
    const std::string image = GetFileName(kPM_SOLITAIRE_FILE_BLOCK);
    for (int i = 0; i < x * y; ++i) {
        engine::Sprite* block = puzzle_ui::MakeSprite(image.c_str());
        block->setAnchorPoint(engine::Point(0, 0));
        view_->addChild(block);
        // Filled row by row, which is how LoadBlocks gets column and row back from the place in
        // the list.
        blocks_.push_back(block);
    }
}

void SolitaireManager::InitCards() {
    const std::string image = GetFileName(kPM_SOLITAIRE_FILE_CARD);
    const std::string fixed_image = GetFileName(kPM_SOLITAIRE_FILE_CARD_LAYED);
    for (int i = 0; i < board_.card_num(); ++i) {
        const SolitaireBoard::Card* model = board_.card(i);
        // The card keeps i as its index, the key for finding its model again in RelocateCards,
        // Pick and Drop.
        SolitaireCard* card = SolitaireCard::create(this, i, model->value, image.c_str());
        if (model->fixed) {
            puzzle_ui::SetSpriteImage(card, fixed_image.c_str());
            // Makes the card refuse touches and recolours its number.
            card->set_is_fixed(true);
            card->set_is_putted(true);
            card->set_putted_index(model->putted_index);
        }
        cards_.push_back(card);
    }
}

// Measures the board and the rack on the first call and returns the same result from then on, so a
// later change of picture or view size has no effect.
const SolitaireLayout& SolitaireManager::Layout() {
    if (layout_made_) return layout_;
    const engine::Size view = view_ ? view_->getContentSize() : engine::Size();
    // With no blocks, or no cards, that size keeps its default value.
    if (blocks_.empty()) PM_FAILED_CHECK(kSourcePath);
    else layout_.block_size = blocks_.front()->getContentSize();
    if (cards_.empty()) PM_FAILED_CHECK(kSourcePath);
    else layout_.card_size = cards_.front()->getContentSize();
    const float x = static_cast<float>(board_.block_num_x());
    const float y = static_cast<float>(board_.block_num_y());
    // Centred across, raised upwards: for a 640 by 960 view and 3 by 3 blocks of 100, x = (640 -
    // 300) / 2 = 170 and y = 660 / 2 * 1.7 = 561.
    layout_.block_point = engine::Point((view.width - x * layout_.block_size.width) / 2,
                                        (view.height - y * layout_.block_size.height) / 2 * kBoardRise);
    // The rack has two rows, so 8 frames make 4 per row.
    const float per_row = static_cast<float>(board_.card_frame_num() / 2);
    layout_.card_point =
        engine::Point((view.width - (layout_.card_size.width + kSlotGap) * per_row) / 2, kRackBottom);
    layout_made_ = true;
    return layout_;
}

void SolitaireManager::InitCardBlocks() {
    const int per_row = board_.card_frame_num() / 2;
    const std::string image = GetFileName(kPM_SOLITAIRE_FILE_CARD_BLOCK);
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j < per_row; ++j) {
            const SolitaireLayout& l = Layout();
            engine::Sprite* slot = puzzle_ui::MakeSprite(image.c_str());
            slot->setAnchorPoint(engine::Point(0, 0));
            // Spaced by the card's size, not the slot picture's. Row 0 is the lower one.
            slot->setPosition(engine::Point(static_cast<float>(j) * (l.card_size.width + kSlotGap) + l.card_point.x,
                                            static_cast<float>(row) * (l.card_size.height + kSlotGap) +
                                                l.card_point.y));
            view_->addChild(slot);
            card_blocks_.push_back(slot);
        }
}

void SolitaireManager::InitLabels() {
    // One label per column, one per row and one for a diagonal: 7 on a 3 by 3 board. The other
    // diagonal has its own label, anti_label_.
    const int count = board_.block_num_x() + board_.block_num_y() + 1;
    for (int i = 0; i < count; ++i) {
        // The starting text gives the label a size, which LoadLabels uses before any sum is known.
        engine::LabelTTF* label = engine::LabelTTF::create("0", "Helvetica", kLabelSize);
        label->setColor(kLabelColor);
        labels_.push_back(label);
    }
    anti_label_ = engine::LabelTTF::create("0", "Helvetica", kLabelSize);
    anti_label_->setColor(kLabelColor);
}

void SolitaireManager::LoadBlocks() {
    const SolitaireLayout& l = Layout();
    const int x = board_.block_num_x();
    for (std::size_t n = 0; n < blocks_.size(); ++n) {
        // The division by x is reached only when there are blocks, and InitBlocks makes none
        // unless both sides are at least 1.
        const int column = static_cast<int>(n) % x;
        const int row = static_cast<int>(n) / x;
        blocks_[n]->setPosition(engine::Point(static_cast<float>(column) * l.block_size.width + l.block_point.x,
                                              static_cast<float>(row) * l.block_size.height + l.block_point.y));
    }
}

void SolitaireManager::LoadCards() {
    for (SolitaireCard* card : cards_) view_->addChild(card, kCardZ);
}

void SolitaireManager::LoadLabels() {
    const SolitaireLayout& l = Layout();
    const int x = board_.block_num_x();
    const int y = board_.block_num_y();
    // On a square board the integer half equals the number of columns. With 3 by 3, 7 / 2 = 3:
    // labels 0 to 2 go under the columns, 3 to 5 beside the rows, and 6 to the lower right corner.
    const int half = static_cast<int>(labels_.size()) / 2;
    // One label height below the blocks. The column labels and both diagonal labels share this
    // line.
    const float below = l.block_point.y - (half > 0 ? labels_.front()->getContentSize().height : 0);
    const float right = l.block_point.x + l.block_size.width * static_cast<float>(x) +
                        (half < static_cast<int>(labels_.size()) ? labels_[half]->getContentSize().width : 0);
    for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
        engine::LabelTTF* label = labels_[static_cast<std::size_t>(i)];
        if (i < half) {
            label->setAnchorPoint(engine::Point(0.5f, 0));
            label->setPosition(engine::Point(
                l.block_point.x + static_cast<float>(i) * l.block_size.width + l.block_size.width / 2, below));
        } else if (i < x + y) {
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            label->setPosition(engine::Point(right, l.block_point.y + static_cast<float>(i - half) *
                                                                           l.block_size.height +
                                                        l.block_size.height / 2));
        } else {
            label->setAnchorPoint(engine::Point(0.5f, 0));
            label->setPosition(engine::Point(right, below));
        }
        view_->addChild(label);
    }
    anti_label_->setAnchorPoint(engine::Point(0.5f, 0));
    // Centred on the board's left edge, opposite the diagonal label on the right.
    anti_label_->setPosition(engine::Point(l.block_point.x, below));
    view_->addChild(anti_label_);
}

void SolitaireManager::AttatchAndMakeView() {
    engine::Node* board = root_ ? root_->game_board() : nullptr;
    // Without a game board the view is still built and positioned, but it is not attached to
    // anything.
    if (board) board->addChild(view_.get(), 0);
    view_->setPosition(engine::Point(0, 0));
}

// Lets the board settle its cards, then copies each place to the sprite. A card with neither a
// position nor a slot stays where it is on screen.
void SolitaireManager::RelocateCards() {
    board_.RelocateCards();
    const SolitaireLayout& l = Layout();
    for (SolitaireCard* card : cards_) {
        const SolitaireBoard::Card* model = board_.card(card->index());
        card->set_putted_index(model->putted_index);
        card->set_is_putted(board_.IsPosition(model->putted_index));
        if (card->is_putted()) {
            // The anchor is set together with the position: the board answers with a centre for a
            // position and with a corner for a slot.
            card->setAnchorPoint(engine::Point(0.5f, 0.5f));
            card->setPosition(board_.PositionCentre(model->putted_index, l));
        } else if (model->slot >= 0) {
            card->setAnchorPoint(engine::Point(0, 0));
            card->setPosition(board_.SlotCorner(model->slot, l));
        }
    }
}

void SolitaireManager::RefreshLabels() {
    const std::vector<int>& sums = board_.labels();
    // Labels and sums are paired by place, so both lists must keep the same order. The shorter
    // list ends the loop.
    for (std::size_t i = 0; i < labels_.size() && i < sums.size(); ++i)
        labels_[i]->setString(std::to_string(sums[i]));
    if (anti_label_) anti_label_->setString(std::to_string(board_.anti_diagonal_label()));
}

void SolitaireManager::RunPuzzle() {}

void SolitaireManager::PickedCard(SolitaireCard* card) {
    if (!card) return;
    // Raised so the dragged card passes over the others; MovedCard puts it back at the common
    // height.
    view_->reorderChild(card, kDraggedCardZ);
    board_.Pick(card->index());
    // Picking a card up may change the sums, so the labels follow at once and not only after the
    // drop.
    RefreshLabels();
}

void SolitaireManager::MovedCard(SolitaireCard* card) {
    if (!card) return;
    const SolitaireLayout& l = Layout();
    // A board card stands on its centre, a rack card on its corner.
    const engine::Point at = card->getPosition();
    // Area and index are both worked out from the position where the card was let go, before
    // RelocateCards can move it.
    const SolitaireBoard::Area area = board_.GetCardArea(at, l);
    view_->reorderChild(card, kCardZ);
    if (area != SolitaireBoard::kNeither) {
        board_.Drop(card->index(), area, board_.GetCardIndexByLocation(at, l));
        // Comes after Drop, because it moves the sprites to the places the board has just decided.
        RelocateCards();
    } else {
        // Outside both areas there is no index to give. No card is relocated, so this one stays
        // where it was let go.
        board_.Drop(card->index(), area, -1);
    }
    RefreshLabels();
    CheckComplete();
}

void SolitaireManager::CheckComplete() {
    // Asked afresh each time, so taking a completed board apart and dropping a card elsewhere can
    // turn the flag off again.
    is_complete_ = board_.IsComplete();
    if (root_) root_->UpdateUserSolution(is_complete_, is_complete_);
}

void SolitaireManager::RunPuzzleComplete() {
    // The answer is set in the board, then takes the same path to the screen as a drop, including
    // the completion test that informs the frame.
    board_.ShowAnswer();
    RelocateCards();
    RefreshLabels();
    CheckComplete();
}

void SolitaireManager::RunRetry() {
    PuzzleAbstract::RunRetry();
}
