/*
 * Builds the popup that shows one character's portraits and runs the two edge arrows that appear
 * while the pages rest. InitWithDelegate creates the data source and delegate before the table
 * that uses them, and the arrows before their fades. The table calls RunAction on each scroll,
 * which hides both arrows and restarts the fades, so they show only once movement has stopped for
 * the length of the delay. The character is not known during this set-up; the opener passes it to
 * the data source afterwards.
 */
#include "views/popup/collection_popup/item_character/layer/collection_character_detail_layer.h"

#include "controller/data_controller.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_title_bar.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_detail_table.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_detail_data_source.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_detail_delegate.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_character/layer/collection_character_detail_layer";
constexpr std::uint8_t kShown = 255;
constexpr std::uint8_t kHidden = 0;

float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

// Seconds per display frame. At an interval of 1/60 the 30-frame delay lasts 0.5 s and the
// 60-frame fade 1 s.
float FrameSeconds() {
    return static_cast<float>(engine::Director::shared().getAnimationInterval());
}

// A missing frame gives an empty sprite instead of null, so callers use the result without a test.
engine::Sprite* FrameOrEmpty(const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

CollectionCharacterDetailLayer::CollectionCharacterDetailLayer() = default;

CollectionCharacterDetailLayer::~CollectionCharacterDetailLayer() {
    // The table may outlive this layer until the frame's drain.
    if (table_view_) {
        // The table reads the layer pointer on each scroll, and the data source and delegate lose
        // this layer's references when it goes, so a surviving table must give up all three.
        table_view_->set_parent(nullptr);
        table_view_->setDataSource(nullptr);
        table_view_->setDelegate(nullptr);
    }
}

void CollectionCharacterDetailLayer::set_title(engine::Sprite* sprite) { title_ = sprite; }
void CollectionCharacterDetailLayer::set_direction_left(engine::Sprite* sprite) { direction_left_ = sprite; }
void CollectionCharacterDetailLayer::set_direction_right(engine::Sprite* sprite) { direction_right_ = sprite; }
void CollectionCharacterDetailLayer::set_left_action(engine::Action* action) { left_action_ = action; }
void CollectionCharacterDetailLayer::set_right_action(engine::Action* action) { right_action_ = action; }
void CollectionCharacterDetailLayer::set_data_source(CollectionCharacterDetailDataSource* source) {
    data_source_ = source;
}
void CollectionCharacterDetailLayer::set_delegate(CollectionCharacterDetailDelegate* delegate) {
    delegate_ = delegate;
}
void CollectionCharacterDetailLayer::set_table_view(CollectionCharacterDetailTable* table) { table_view_ = table; }

bool CollectionCharacterDetailLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) PM_FAILED_CHECK(kSourcePath);
    LoadDataSource();
    LoadDelegate();
    LoadView();
    LoadAction();
    set_controlled_by_back(true);
    return true;
}

void CollectionCharacterDetailLayer::LoadDataSource() {
    // adopt takes over the reference that new starts with. The member then takes its own, which
    // keeps the object alive when the local goes out of scope.
    auto source = engine::RefPtr<CollectionCharacterDetailDataSource>::adopt(new CollectionCharacterDetailDataSource);
    source->init();
    set_data_source(source.get());
}

void CollectionCharacterDetailLayer::LoadDelegate() {
    // The temporary RefPtr lives until the end of this statement, so the member has its own
    // reference before the temporary lets go.
    set_delegate(engine::RefPtr<CollectionCharacterDetailDelegate>::adopt(new CollectionCharacterDetailDelegate).get());
}

void CollectionCharacterDetailLayer::LoadView() {
    // The order is needed: the return button is attached to title_, so the title comes before it.
    // The children share z-order 0, so their order of adding decides what lies on top, with the
    // arrows added last, over the pages.
    LoadBlockBg();
    LoadTitle();
    LoadReturnButton();
    LoadTableView();
    LoadDirectionImage();
}

void CollectionCharacterDetailLayer::LoadBlockBg() {
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* block = engine::Sprite::create(kBlockImage);
    if (!block) block = engine::Sprite::create();
    block->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(block, 0);
}

void CollectionCharacterDetailLayer::LoadTitle() {
    set_title(collection_character::MakeTitleBar());
    addChild(title_.get(), 0);
}

void CollectionCharacterDetailLayer::LoadReturnButton() {
    collection_character::AddReturnButton(title_.get(), this,
                                          engine::objectHandler(&CollectionCharacterDetailLayer::OnReturnButtonClicked));
}

void CollectionCharacterDetailLayer::LoadTableView() {
    auto table = engine::RefPtr<CollectionCharacterDetailTable>::adopt(new CollectionCharacterDetailTable);
    // Takes plain pointers from members that LoadDataSource and LoadDelegate fill, so both must
    // have run. No pages are loaded here, since the character arrives later through ReLoadData.
    table->Init(this, engine::Director::shared().getWinSize(), data_source_.get(), delegate_.get());
    set_table_view(table.get());
    data_source_->set_table_view(table.get());
    // Added after the title bar: the pages take the touches over it.
    addChild(table.get(), 0);
}

void CollectionCharacterDetailLayer::LoadDirectionImage() {
    if (!direction_left_) {
        set_direction_left(FrameOrEmpty(kArrowFrame));
        // Both arrows use the same picture; the negative x scale mirrors it for the left edge.
        direction_left_->setScaleX(-1);
        direction_left_->setOpacity(kHidden);
        addChild(direction_left_.get(), 0);
    }
    if (!direction_right_) {
        set_direction_right(FrameOrEmpty(kArrowFrame));
        direction_right_->setOpacity(kHidden);
        addChild(direction_right_.get(), 0);
    }
}

void CollectionCharacterDetailLayer::LoadAction() {
    LoadDirectionAction();
}

void CollectionCharacterDetailLayer::LoadDirectionAction() {
    // Each arrow gets an action of its own, because a running action is bound to one target and
    // both arrows fade at the same time.
    if (!left_action_) set_left_action(MakeDirectionAction());
    if (!right_action_) set_right_action(MakeDirectionAction());
}

engine::Action* CollectionCharacterDetailLayer::MakeDirectionAction() {
    const float f = FrameSeconds();
    // FadeTo starts from whatever opacity the arrow has at that moment, so the fade relies on
    // RunAction setting it to kHidden first.
    return engine::Sequence::create(engine::DelayTime::create(kArrowDelayFrames * f),
                                    engine::FadeTo::create(kArrowFadeFrames * f, kShown));
}

void CollectionCharacterDetailLayer::onEnter() {
    BasePopup::onEnter();
    ArrangeView();
    RunAction();
}

void CollectionCharacterDetailLayer::ArrangeView() {
    const float s = ScaleFactor();
    const engine::Size win = engine::Director::shared().getWinSize();
    if (!direction_left_ || !direction_right_) return;
    // One width serves both arrows, as they share a frame. Each centre lies half a width plus the
    // scaled margin from its edge: with a window 480 wide, an arrow 40 wide and scale 2, that is
    // 20 + 36, so the centres are at x = 56 and x = 424.
    const float width = direction_left_->getContentSize().width;
    direction_left_->setPosition(engine::Point(width / 2 + kArrowMargin / s, win.height / 2));
    direction_right_->setPosition(engine::Point(win.width - width / 2 - kArrowMargin / s, win.height / 2));
}

void CollectionCharacterDetailLayer::RunAction() {
    const struct {
        engine::Sprite* arrow;
        engine::Action* action;
    } arrows[] = {{direction_left_.get(), left_action_.get()}, {direction_right_.get(), right_action_.get()}};
    for (const auto& entry : arrows) {
        // The table is set up before the arrows and their actions exist, so a scroll callback that
        // early finds null entries and must pass over them.
        if (!entry.arrow || !entry.action) continue;
        // The same action object is used for every run, so it has to be stopped before it is
        // started again; the layer's own reference keeps it alive in between. During a drag the
        // delay begins anew with each call. Left alone, an arrow reaches full opacity after 30 +
        // 60 = 90 frames.
        entry.arrow->stopAllActions();
        entry.arrow->setOpacity(kHidden);
        entry.arrow->runAction(entry.action);
    }
}

void CollectionCharacterDetailLayer::OnReturnButtonClicked(engine::Ref* sender) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    auto* item = engine::as<engine::MenuItem>(sender);
    // The button is disabled while the close runs, so it cannot be pressed again in that time. A
    // sender that is not a menu item gives null, and the popup then closes without this step.
    if (item) item->setEnabled(false);
    ClosePopup();
    if (item) item->setEnabled(true);
}
