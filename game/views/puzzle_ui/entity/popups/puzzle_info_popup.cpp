/*
 * Shows a puzzle's description on a panel that rolls down from above and rolls back up. Init
 * places the panel under a given point, adds the touch block and the scrolling text, and starts
 * the roll. The children keep fixed places inside this node, and the animation moves the node
 * itself, with (0, 0) as the resting position. Closing runs from DestroyView through RollUpView to
 * RemoveThisView, which detaches the popup and then tells the frame.
 */
#include "views/puzzle_ui/entity/popups/puzzle_info_popup.h"

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "manager/locale_manager/locale_manager.h"
#include "utils/block_menu.h"
#include "utils/scroll_view.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

constexpr float kFontSize = 34;
constexpr float kTextSideMargin = 20;
constexpr float kTextVerticalMargin = 80;
// With the margins above, this leaves 10 free on each side of the text box, 60 below it and 80 -
// 60 = 20 above it.
const engine::Point kTextOrigin(10, 60);
// The panel hangs this far below the point it is given.
constexpr float kHangGap = 10;

}  // namespace

PuzzleInfoPopup::PuzzleInfoPopup() = default;

PuzzleInfoPopup::~PuzzleInfoPopup() = default;

bool PuzzleInfoPopup::Init(PuzzleRootLayer* frame, const engine::Point& point, const char* system_key) {
    frame_ = frame;
    background_ = puzzle_ui::MakeSprite(kBackgroundImage);
    background_->setAnchorPoint(engine::Point(0, 0));
    addChild(background_.get(), kBackgroundZOrder);
    panel_size_ = background_->getContentSize();
    setAnchorPoint(engine::Point(0, 0));
    setPosition(engine::Point(0, 0));
    setContentSize(panel_size_);

    // The lower left corner of the panel at rest. For the point (320, 800) and a panel of 600 by
    // 400 it is (20, 390), so the top edge is at 790, 10 below the point.
    default_position_ =
        engine::Point(point.x - panel_size_.width * 0.5f, point.y - panel_size_.height - kHangGap);
    background_->setPosition(default_position_);
    MakeBlock();
    // Needs panel_size_ and default_position_, both set above.
    MakeView(system_key);
    RollDownView();
    return true;
}

void PuzzleInfoPopup::MakeBlock() {
    // Everything below the panel's top edge is blocked while it is up.
    const engine::Size size(puzzle_ui::WinSize().width, default_position_.y + panel_size_.height);
    engine::Menu* block = MakeBlockMenu(size, engine::Point(0, 0), engine::Point(0, 0));
    addChild(block, kBlockZOrder);
    block->release();
}

void PuzzleInfoPopup::MakeView(const char* system_key) {
    const engine::Size box(panel_size_.width - kTextSideMargin, panel_size_.height - kTextVerticalMargin);
    const char* text = DataController::SharedController()->locale_manager()->LocaledStr("pdesc", system_key);
    // Height 0 lets the label grow to its wrapped text, so the measured height can be compared
    // with the box.
    desc_label_ = engine::LabelTTF::create(text, "Helvetica", kFontSize, engine::Size(box.width, 0),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    desc_label_->setColor(engine::Color3B(0, 0, 0));
    // Short texts sit centred in the whole box.
    if (desc_label_->getContentSize().height < box.height) desc_label_->setDimensions(box);
    desc_label_->setAnchorPoint(engine::Point(0, 0));
    desc_label_->setPosition(engine::Point(0, 0));

    scroll_view_ = engine::RefPtr<ScrollView>::adopt(new ScrollView);
    scroll_view_->initWithViewSize(box, nullptr);
    scroll_view_->setDirection(kScrollViewDirectionVertical);
    // A layer: placed by its lower-left corner.
    scroll_view_->setPosition(kTextOrigin);
    scroll_view_->setContainer(desc_label_.get());
    scroll_view_->setScrollbar(true);
    scroll_view_->setScrollbarAlignment(kVeltoScrollbarAlignRightOrBottom);
    scroll_view_->setLockScrollInsetForFit(false);
    scroll_view_->setBounceable(true);
    scroll_view_->updateInset();
    // The lowest offset shows the first lines when the text is taller than the box.
    scroll_view_->setContentOffset(engine::Point(0, scroll_view_->minContainerOffset().y), false);
    addChild(scroll_view_.get(), kScrollZOrder);
    // The scroll view is a child of this node, not of the background, so the panel's corner has to
    // be added: (10, 60) + (20, 390) = (30, 450).
    scroll_view_->setPosition(kTextOrigin + default_position_);
}

void PuzzleInfoPopup::RollDownView() {
    // Starts one panel height above the resting position, with every child shifted along.
    setPosition(engine::Point(0, panel_size_.height));
    runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(kRollSeconds, engine::Point(0, 0)), kRollDownEaseRate),
        engine::CallFunc::create(this, engine::voidHandler(&PuzzleInfoPopup::OnRollDowned))));
}

void PuzzleInfoPopup::OnRollDowned() {
    // Called at the end of the roll, so the tutorial appears over a panel that has stopped moving.
    TutorialController::SharedController()->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_PUZZLE_SCROLL, nullptr,
                                                                    nullptr, engine::Point(0, 0));
}

void PuzzleInfoPopup::DestroyView() {
    // A second call during the roll up would start it afresh, so only the first one counts.
    if (rolling_up_) return;
    rolling_up_ = true;
    RollUpView();
}

void PuzzleInfoPopup::RollUpView() {
    // Stops a roll down that is still going; otherwise both moves would set the position and the
    // tutorial call could still come. The roll up then starts from wherever the panel is.
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kRollSeconds, engine::Point(0, panel_size_.height)),
        engine::CallFunc::create(this, engine::voidHandler(&PuzzleInfoPopup::RemoveThisView))));
}

void PuzzleInfoPopup::Move(const engine::Point& point) {
    // The point is an offset from the resting position, not the place of the panel's corner.
    setPosition(point);
}

void PuzzleInfoPopup::RemoveThisView() {
    // Keeps the popup alive while it leaves its parent, which may hold the last reference. The
    // frame is told last, once the view is off the tree.
    engine::RefPtr<PuzzleInfoPopup> keep(this);
    PuzzleRootLayer* frame = frame_;
    removeFromParentAndCleanup(true);
    if (frame) frame->MakePopClosedCallback();
}

void PuzzleInfoPopup::onEnter() {
    engine::Node::onEnter();
    // The last argument leaves touches unswallowed. onExit undoes this registration, so the popup
    // listens only while it is on a running scene.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void PuzzleInfoPopup::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

bool PuzzleInfoPopup::onTouchBegan(engine::Touch* touch) {
    // Reacts to a touch below a line kCloseBand above the panel's foot, at any x and any distance
    // beneath. The height is taken from the resting position, even during a roll. Returning false
    // leaves the touch unclaimed, so other listeners can still get it.
    if (frame_ && touch->getLocation().y - default_position_.y < kCloseBand) frame_->InfoBtnEvent();
    return false;
}
