/*
 * Builds a row of character spinners from the puzzle's data and turns arrow taps into a spelled
 * text. Init() expands the range text into a character list that all pickers share, and values_
 * holds each picker's index into that list. A tap finds its picker and direction from the item's
 * tag, moves the index, redraws the label and sends the whole text to the frame. Showing the
 * solution takes the same last step, after setting the indexes from the solution's characters.
 */
#include "views/puzzle_ui/entity/puzzle_picker_view.h"

#include <cstring>

#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "views/puzzle_ui/entity/puzzle_picker_view";
// The lower arrow's distance from the frame's bottom.
constexpr float kLowerArrowMargin = 10;
// Gaps between the parts of a picker, as a share of the window height.
constexpr float kGapShare = 0.01f;

}  // namespace

PuzzlePickerView::PuzzlePickerView(PuzzleRootLayer* frame) : frame_(frame) {
    if (!frame_) PM_FAILED_CHECK(kSourcePath);
}

PuzzlePickerView::~PuzzlePickerView() = default;

// Without a puzzle only the frame picture is made and picker_count_ stays 0. The characters and
// signs must be read before MakePickerView(), which puts the first character on each label and
// picks the sign image; the zeros in values_ match that first character.
void PuzzlePickerView::Init(UserPuzzle* puzzle) {
    frame_sprite_ = puzzle_ui::MakeSprite(kFrameImage);
    frame_sprite_->setAnchorPoint(engine::Point(0, 0));
    frame_sprite_->setPosition(engine::Point(0, 0));
    addChild(frame_sprite_);
    setContentSize(frame_sprite_->getContentSize());
    if (!puzzle) return;

    picker_count_ = puzzle->GetPickerNum();
    if (picker_count_ < 0) picker_count_ = 0;
    engine::String* range = puzzle->GetValRange();
    MakeInputArray(range ? range->getCString() : nullptr);
    solution_ = puzzle->GetSolutions()->str();
    MakeSign(puzzle);
    for (int i = 0; i < picker_count_; ++i) MakePickerView(i, picker_count_);
    values_.assign(static_cast<std::size_t>(picker_count_), 0);
    MakeSolutionIndex();
}

// Reads "0-9A-C" as two ranges and gives 13 characters, 0 to 9 and then A to C. A character that
// does not touch a "-" is ignored, and a descending range such as "9-0" adds nothing. In "a-c-e"
// the c belongs to both ranges and is listed twice.
void PuzzlePickerView::MakeInputArray(const char* text) {
    characters_.clear();
    const std::size_t length = text ? std::strlen(text) : 0;
    // Each range reads the characters on both sides of its "-".
    if (length == 0 || !std::strchr(text, '-') || text[0] == '-' || text[length - 1] == '-') {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    for (std::size_t p = 1; p + 1 < length; ++p) {
        if (text[p] != '-') continue;
        const auto first = static_cast<unsigned char>(text[p - 1]);
        const auto last = static_cast<unsigned char>(text[p + 1]);
        // The counter is wider than a char, so a range ending at 255 still terminates.
        for (unsigned int code = first; code <= last; ++code)
            characters_.push_back(std::string(1, static_cast<char>(code)));
    }
}

// The sign list is read only when "is_sign" is not 0; otherwise signs_ stays empty and
// MakePickerView() adds no sign.
void PuzzlePickerView::MakeSign(UserPuzzle* puzzle) {
    engine::Dictionary* args = puzzle ? puzzle->GetArgs() : nullptr;
    int is_sign = 0;
    puzzle_args::Int(args, "is_sign", is_sign);
    is_sign_ = is_sign != 0;
    signs_.clear();
    if (!is_sign_ || !args) return;
    // Items that are not integers are left out.
    const auto integers_only = [](const engine::Ref* item, std::vector<int>& out) {
        puzzle_args::IntegerItem(item, out);
        return true;
    };
    puzzle_args::IntList(args->objectForKey("signs"), signs_, integers_only);
}

// Stacks one picker from the bottom up: lower arrow, scroll with its label, upper arrow, optional
// sign, each placed from the measured height of the part below. The columns divide the width
// evenly: 3 pickers in a 600 wide frame stand at x 150, 300 and 450.
void PuzzlePickerView::MakePickerView(int picker, int count) {
    const float frame_width = frame_sprite_->getContentSize().width;
    const float gap = puzzle_ui::WinSize().height * kGapShare;
    const float x = (picker + 1) * frame_width / (count + 1);

    engine::MenuItemSprite* lower =
        MakeMenuItemSprite(kLowerArrowImage, this, engine::objectHandler(&PuzzlePickerView::ButtonCallback));
    lower->setAnchorPoint(engine::Point(0.5f, 0.5f));
    lower->setPosition(engine::Point(x, lower->getContentSize().height * 0.5f + kLowerArrowMargin));
    lower->setTag(kTagBase + kTagsPerPicker * picker + kLowerPart);
    const float lower_top = lower->getPositionY() + lower->getContentSize().height * 0.5f;

    engine::Sprite* scroll = puzzle_ui::MakeSprite(kScrollImage);
    scroll->setAnchorPoint(engine::Point(0.5f, 0));
    scroll->setPosition(engine::Point(x, lower_top + gap));
    const float scroll_top = scroll->getPositionY() + scroll->getContentSize().height;

    const std::string first = characters_.empty() ? std::string() : characters_.front();
    engine::LabelTTF* label = engine::LabelTTF::create(first, kLabelFont, kLabelSize);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(engine::Point(x, scroll->getPositionY() + scroll->getContentSize().height * 0.5f));
    label->setTag(kTagBase + kTagsPerPicker * picker + kLabelPart);

    engine::MenuItemSprite* upper =
        MakeMenuItemSprite(kUpperArrowImage, this, engine::objectHandler(&PuzzlePickerView::ButtonCallback));
    upper->setAnchorPoint(engine::Point(0.5f, 0));
    upper->setPosition(engine::Point(x, scroll_top + gap));
    upper->setTag(kTagBase + kTagsPerPicker * picker + kUpperPart);

    engine::Menu* menu = engine::Menu::create(lower, upper);
    menu->setPosition(engine::Point(0, 0));
    // The menu holds its own references, so the ones from MakeMenuItemSprite() are dropped here.
    lower->release();
    upper->release();
    addChild(menu);
    addChild(scroll);
    addChild(label);
    // Init() makes the pickers in order, so a label's place in labels_ is its picker's number.
    labels_.push_back(label);

    if (is_sign_) {
        // A picker beyond the end of the sign list gets sign 0.
        const int value = static_cast<std::size_t>(picker) < signs_.size() ? signs_[picker] : 0;
        const std::string image =
            std::string("game_ui_sign_icon_") + StringUtil::UpdateFillZeroToInt(value, 2) + ".png";
        engine::Sprite* sign = puzzle_ui::MakeSprite(image.c_str());
        sign->setAnchorPoint(engine::Point(0.5f, 0.5f));
        sign->setPosition(engine::Point(x, upper->getPositionY() + upper->getContentSize().height +
                                               sign->getContentSize().height / 2 + gap));
        addChild(sign);
    }
}

// Holds character codes, not list indexes; AsciiToPickerIndex() does that conversion later. The
// cast to unsigned char keeps bytes above 127 positive, so they can equal the codes compared
// there.
void PuzzlePickerView::MakeSolutionIndex() {
    solution_codes_.clear();
    for (char c : solution_) solution_codes_.push_back(static_cast<unsigned char>(c));
}

// Undoes the tag formula of MakePickerView(): tag 56 is offset 5, so picker 1 and part 2, its
// lower arrow. The upper arrow steps back through the characters and the lower one forward, both
// wrapping at the ends. After setCompleted() a tap still clicks but changes nothing.
void PuzzlePickerView::ButtonCallback(engine::Ref* sender) {
    if (frame_ && frame_->block_picker_touch()) return;
    PMAudioEngine::SharedObject()->PlayButtonClick2();
    if (completed_) return;
    auto* item = engine::as<engine::Node>(sender);
    if (!item) return;
    const int offset = item->getTag() - kTagBase;
    const int picker = offset / kTagsPerPicker;
    const int part = offset % kTagsPerPicker;
    const int count = static_cast<int>(characters_.size());
    // Division rounds towards zero, so an offset of -1 would pass as picker 0; the sign is
    // therefore tested on the offset itself. With no characters there is nothing to step through.
    if (offset < 0 || picker >= picker_count_ || count == 0) return;
    int& value = values_[static_cast<std::size_t>(picker)];
    if (part == kUpperPart)
        value = value <= 0 ? count - 1 : value - 1;
    else if (part == kLowerPart)
        value = value >= count - 1 ? 0 : value + 1;
    else
        return;
    UpdateNumber(picker);
}

// Expects values_ to be changed already; it copies the new index to the label and then reports the
// full text, not just this picker's character.
void PuzzlePickerView::UpdateNumber(int picker) {
    if (picker < 0 || static_cast<std::size_t>(picker) >= labels_.size()) return;
    const int value = values_[static_cast<std::size_t>(picker)];
    if (value >= 0 && static_cast<std::size_t>(value) < characters_.size())
        labels_[static_cast<std::size_t>(picker)]->setString(characters_[static_cast<std::size_t>(value)]);
    UpdateUserSolution();
}

std::string PuzzlePickerView::SpelledText() const {
    std::string text;
    for (int value : values_)
        if (value >= 0 && static_cast<std::size_t>(value) < characters_.size())
            text += characters_[static_cast<std::size_t>(value)];
    return text;
}

// The temporary string lives until the call returns, and the frame copies the text into its own
// string.
void PuzzlePickerView::UpdateUserSolution() {
    if (frame_) frame_->UpdateUserSolution(SpelledText().c_str());
}

// Sets the indexes as well as the labels, so the text reported at the end is built from the same
// state that taps use.
void PuzzlePickerView::UpdateUserComplete() {
    // The data gives one solution character per picker; extra characters
    // have no picker, and one outside the list leaves its picker as it is.
    for (std::size_t i = 0; i < solution_codes_.size() && i < values_.size(); ++i) {
        const int index = AsciiToPickerIndex(solution_codes_[i]);
        if (index < 0) continue;
        values_[i] = index;
        labels_[i]->setString(characters_[static_cast<std::size_t>(index)]);
    }
    // The effect is switched on directly because the frame's UpdateUserSolution() leaves it alone
    // outside a gating tutorial step.
    if (frame_) frame_->MakeCorrectEffect(true);
    UpdateUserSolution();
}

void PuzzlePickerView::setCompleted() {
    completed_ = true;
}

// The first match wins when overlapping ranges list a character twice. Reading [0] is valid
// because MakeInputArray() stores only strings of one character.
int PuzzlePickerView::AsciiToPickerIndex(int code) const {
    for (std::size_t i = 0; i < characters_.size(); ++i)
        if (static_cast<unsigned char>(characters_[i][0]) == code) return static_cast<int>(i);
    return -1;
}
