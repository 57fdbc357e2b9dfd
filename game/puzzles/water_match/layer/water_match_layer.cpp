/*
 * Shows the pour-water board and turns touches into moves. The model holds the amounts and the
 * selected beaker; the sprites only mirror it, with beakers_[i] standing for the model's beaker i.
 * Init creates the empty sprites and reads the key, then RunPuzzle parses the arguments and builds
 * the view. After that a touch goes through BeakerAt to the model's Tap, and its result decides
 * the sound, the lifting, the prompt and the redraw. Both a pour and a shown answer end in
 * CheckCorrectAnswer.
 */
#include "puzzles/water_match/layer/water_match_layer.h"

#include "controller/data_controller.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "manager/locale_manager/locale_manager.h"
#include "model/user/user_puzzle.h"
#include "puzzles/water_match/entity/water_drawing_sprite.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/water_match/layer/water_match_layer";
const char* const kBackgroundImage = "bg_beaker_1.png";
const char* const kSelectPrompt = "p_beaker_select";
const char* const kPutPrompt = "p_beaker_put";

}  // namespace

WaterMatchLayer::WaterMatchLayer() = default;

WaterMatchLayer::~WaterMatchLayer() = default;

bool WaterMatchLayer::Init(PuzzleRootLayer* root) {
    init();
    // On the stage it takes every touch that reaches it.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    screen_size_ = puzzle_ui::WinSize();
    root_layer_ = root;
    // These are created without pictures; MakeView fills and places them, so Init has to run
    // before RunPuzzle.
    background_ = engine::Sprite::create();
    text_line_ = engine::Sprite::create();
    prompt_ = engine::LabelTTF::create("", "Thonburi", kPromptFontSize);
    UserPuzzle* puzzle = root ? root->GetUserPuzzle() : nullptr;
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    // Without a root, a puzzle or a key this is empty, and MakeGameDatas then sets no background
    // picture.
    system_key_ = key ? key : "";
    MakeGameDatas();
    return true;
}

void WaterMatchLayer::MakeGameDatas() {
    if (system_key_ == "p_beaker_1" || system_key_ == "p_beaker_2") background_image_ = kBackgroundImage;
}

void WaterMatchLayer::RunPuzzle() {
    UserPuzzle* puzzle = root_layer_ ? root_layer_->GetUserPuzzle() : nullptr;
    // The model comes first, because MakeView makes one sprite for each beaker it holds.
    model_.Parse(puzzle ? puzzle->GetArgs() : nullptr, kSourcePath);
    MakeView();
}

void WaterMatchLayer::MakeView() {
    // The background gets its picture before anything else, as its width centres the text line and
    // spaces the beakers.
    puzzle_ui::SetSpriteImage(background_.get(), background_image_.c_str());
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    addChild(background_.get());
    const engine::Size size = background_->getContentSize();
    puzzle_ui::SetSpriteImage(text_line_.get(), kTextLineImage);
    text_line_->setPosition(engine::Point(size.width / 2, kTextLineY));
    addChild(text_line_.get());
    const engine::Size line = text_line_->getContentSize();
    prompt_->setColor(engine::Color3B(0, 0, 0));
    prompt_->setPosition(engine::Point(line.width / 2, line.height / 2));
    // The prompt is a child of the text line, hence its position at the middle of that line's own
    // size.
    text_line_->addChild(prompt_.get(), kPromptZOrder);
    ShowPrompt(kSelectPrompt);
    AlienBowls();
    // Making the beakers wrote their amounts but did not scale the water, so this call is needed
    // for the first picture too.
    UpdateGlassesWater();
}

void WaterMatchLayer::AlienBowls() {
    beakers_.clear();
    const auto& beakers = model_.beakers();
    for (std::size_t i = 0; i < beakers.size(); ++i)
        MakeBowl(engine::Point(), beakers[i], static_cast<int>(i));
    // The beakers are made at the origin and placed only now, since spacing the row needs the
    // widths of all of them.
    RefreshBowlsPosition();
}

WaterDrawingSprite* WaterMatchLayer::MakeBowl(const engine::Point& point, const WaterMatchModel::Beaker& beaker,
                                              int index) {
    WaterDrawingSprite* sprite = WaterDrawingSprite::create();
    sprite->InitWith(beaker.remain, beaker.full, system_key_.c_str());
    sprite->setPosition(point);
    sprite->setTag(index);
    background_->addChild(sprite);
    // Sprites are appended in the model's order, which keeps the position in beakers_, the tag and
    // the model's index the same number.
    beakers_.push_back(sprite);
    return sprite;
}

// Besides spacing the row, this sets every beaker back to the standing height, so it also puts
// down a lifted one.
void WaterMatchLayer::RefreshBowlsPosition() {
    std::vector<float> widths;
    for (WaterDrawingSprite* sprite : beakers_) widths.push_back(sprite->getContentSize().width);
    const std::vector<float> lefts = WaterMatchModel::RowLefts(widths, background_->getContentSize().width);
    for (std::size_t i = 0; i < beakers_.size(); ++i) {
        beakers_[i]->setAnchorPoint(engine::Point(0, 0));
        beakers_[i]->setPosition(engine::Point(lefts[i], kBeakerBottomY));
    }
}

// Changes the model only; the sprites show the new amounts after UpdateGlassesWater.
bool WaterMatchLayer::PoulIntoAnotherGlass(int target_index) {
    return model_.Pour(model_.selected_index(), target_index);
}

void WaterMatchLayer::UpdateGlasssInfo(WaterDrawingSprite* sprite, int amount) {
    if (!sprite) return;
    sprite->UpdateWaterRemainText(amount);
    sprite->UpdateWaterRemain(amount);
}

void WaterMatchLayer::UpdateGlassesWater() {
    const auto& beakers = model_.beakers();
    // Bounded by both lists, so a difference in length leaves beakers undrawn instead of reading
    // past an end.
    for (std::size_t i = 0; i < beakers_.size() && i < beakers.size(); ++i)
        UpdateGlasssInfo(beakers_[i], beakers[i].remain);
}

bool WaterMatchLayer::isCorrent() const {
    return model_.IsCorrect();
}

void WaterMatchLayer::CheckCorrectAnswer() {
    // Reports wrong states as well as right ones, so the root layer hears after each pour.
    if (root_layer_) root_layer_->UpdateUserSolution(isCorrent(), true);
}

void WaterMatchLayer::RunComplete() {
    // If the model has no answer to show, nothing is redrawn or reported.
    if (!model_.ShowAnswer(kSourcePath)) return;
    UpdateGlassesWater();
    CheckCorrectAnswer();
}

int WaterMatchLayer::BeakerAt(const engine::Point& world) const {
    if (!background_) return -1;
    // The touch and the beakers in one space: the background's, where the
    // beakers stand whatever the screen's height.
    const engine::Point local = background_->convertToNodeSpace(world);
    for (std::size_t i = 0; i < beakers_.size(); ++i) {
        const engine::Point& origin = beakers_[i]->getPosition();
        const engine::Size size = beakers_[i]->getContentSize();
        // The area is twice the beaker's height and starts at its present position, which is its
        // lower left corner. A beaker 100 high standing at y 40 takes touches from 40 to 240;
        // lifted to 90, from 90 to 290. Where areas overlap, the lower index wins.
        const engine::Rect area(origin, engine::Size(size.width, 2 * size.height));
        if (area.containsPoint(local)) return static_cast<int>(i);
    }
    return -1;
}

// Null for -1 or an index past the row, so a missing selection can be passed in.
WaterDrawingSprite* WaterMatchLayer::Beaker(int index) const {
    if (index < 0 || index >= static_cast<int>(beakers_.size())) return nullptr;
    return beakers_[static_cast<std::size_t>(index)];
}

void WaterMatchLayer::ShowPrompt(const char* key) {
    prompt_->setString(DataController::SharedController()->locale_manager()->LocaledStr("petc", key));
}

// The step is half the beaker's height both ways, so one lift and one lowering cancel out: 200
// high moves by 100. The sprite must not be null, and two lifts in a row would add up.
void WaterMatchLayer::LiftBeaker(WaterDrawingSprite* sprite, bool up) {
    const float step = sprite->getContentSize().height / 2;
    sprite->setPosition(sprite->getPosition() + engine::Point(0, up ? step : -step));
}

bool WaterMatchLayer::onTouchBegan(engine::Touch* touch) {
    const int hit = BeakerAt(touch->getLocation());
    // The beakers up to the touched one are reordered in turn, the touched one last: a hit on 2
    // reorders 0, 1, 2. A miss is -1 and skips the loop.
    for (int i = 0; i <= hit; ++i) background_->reorderChild(beakers_[static_cast<std::size_t>(i)], kBeakerZOrder);
    // A touch beside the beakers is still claimed, but changes neither the model nor the prompt.
    if (hit < 0) return true;
    // Fetched before Tap, so it is the beaker that was up when the touch came, whatever Tap does
    // to the selection.
    WaterDrawingSprite* lifted = model_.selected() ? Beaker(model_.selected_index()) : nullptr;
    switch (model_.Tap(hit)) {
        case WaterMatchModel::TapResult::kLifted:
            PMAudioEngine::SharedObject()->PlayTouchObject();
            touch_point_ = touch->getLocation();
            // hit came from BeakerAt, so the beaker exists and LiftBeaker gets no null.
            LiftBeaker(Beaker(hit), true);
            ShowPrompt(kPutPrompt);
            break;
        case WaterMatchModel::TapResult::kPutBack:
            PMAudioEngine::SharedObject()->PlayPutObject();
            LiftBeaker(Beaker(hit), false);
            ShowPrompt(kSelectPrompt);
            break;
        case WaterMatchModel::TapResult::kPoured:
            PMAudioEngine::SharedObject()->PlayLiquid();
            // The model has already poured; these steps bring the screen up to it. The first sets
            // the lifted beaker down, which is why LiftBeaker is not called here, the second draws
            // the new amounts, and the check comes last so that the result is reported after they
            // are drawn.
            if (lifted)
                lifted->runAction(engine::Sequence::create(
                    engine::CallFunc::create(this, engine::voidHandler(&WaterMatchLayer::RefreshBowlsPosition)),
                    engine::CallFunc::create(this, engine::voidHandler(&WaterMatchLayer::UpdateGlassesWater)),
                    engine::CallFunc::create(this, engine::voidHandler(&WaterMatchLayer::CheckCorrectAnswer))));
            ShowPrompt(kSelectPrompt);
            break;
        // Nothing was lifted, lowered or poured, so the sprites and the prompt stay as they are.
        case WaterMatchModel::TapResult::kRefused:
        case WaterMatchModel::TapResult::kNone:
            break;
    }
    return true;
}
