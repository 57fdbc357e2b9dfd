/*
 * Builds a touch blocker from two children, a picture button and an empty menu above it, and
 * switches them on and off. Initialisation makes both through LoadView; Show and Hide then change
 * their visibility and touch state, and Run plays a fade on the picture that calls back in the
 * middle and ends in Hide. The layer holds its own reference to each child, taken and dropped in
 * set_bg and set_menu.
 */
#include "utils/velto_block_layer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "utils/assert_util.h"
#include "utils/block_menu.h"
#include "utils/sprite_button.h"

namespace {

const char* const kSourcePath = "utils/velto_block_layer";

constexpr int kDimPercent = 50;
constexpr int kDarkPercent = 70;
constexpr int kCurtainPercent = 100;
constexpr std::uint8_t kOpaque = 255;
// A curtain that fades in starts half way.
constexpr std::uint8_t kFadeInStart = 128;

}  // namespace

VeltoBlockLayer::VeltoBlockLayer() = default;

VeltoBlockLayer::~VeltoBlockLayer() {
    // Null drops the layer's reference. In a destructor the virtual call reaches this class's
    // version, not a subclass's override.
    set_menu(nullptr);
    set_bg(nullptr);
}

bool VeltoBlockLayer::init(int block_type) {
    if (!initWithSize(engine::Director::shared().getWinSize(), block_type)) PM_FAILED_CHECK(kSourcePath);
    return true;
}

bool VeltoBlockLayer::initWithSize(const engine::Size& size, int block_type) {
    set_type(block_type);
    LoadView(size, block_type);
    return true;
}

void VeltoBlockLayer::set_menu(engine::Menu* menu) {
    if (menu == menu_) return;
    // Retained first, and the field is changed before the old menu is released: that release may
    // destroy it, and menu_ must not point at it by then.
    if (menu) menu->retain();
    engine::Menu* old = menu_;
    menu_ = menu;
    if (old) old->release();
}

void VeltoBlockLayer::set_bg(SpriteButton* bg) {
    if (bg == bg_) return;
    if (bg) bg->retain();
    SpriteButton* old = bg_;
    bg_ = bg;
    if (old) old->release();
}

void VeltoBlockLayer::LoadView(const engine::Size& size, int block_type) {
    LoadBg(block_type);
    LoadBlockMenu(size);
}

void VeltoBlockLayer::LoadBg(int block_type) {
    // Any type other than 2 and 3 gets the dim picture: 2 gives "block_bg_70.png", 7 would give
    // "block_bg_50.png".
    const int percent = block_type == kTypeDark      ? kDarkPercent
                        : block_type == kTypeCurtain ? kCurtainPercent
                                                     : kDimPercent;
    const std::string name = engine::formatString("block_bg_%d.png", percent);
    auto* bg = new SpriteButton;
    // A missing picture leaves the button blank; the menu still eats touches.
    bg->initByFileByFunctions(name.c_str(), name.c_str(), this, nullptr, nullptr,
                              engine::objectHandler(&VeltoBlockLayer::OnTouch),
                              SpriteButton::kTypeReturnsToNormal, 0, 0, true);
    // Centred on the window even when LoadView was given another size; that size goes to the menu
    // alone.
    const engine::Size win = engine::Director::shared().getWinSize();
    bg->setPosition(engine::Point(win.width / 2, win.height / 2));
    // Stays off until Show, which turns it on for the curtain type only; with the other types the
    // menu alone takes the touches.
    bg->set_enable(false);
    addChild(bg, kBackgroundZOrder);
    set_bg(bg);
    bg->release();
}

void VeltoBlockLayer::LoadBlockMenu(const engine::Size& size) {
    engine::Menu* menu = MakeBlockMenu(size, engine::Point(0, 0), engine::Point(0, 0));
    set_menu(menu);
    addChild(menu, kMenuZOrder);
    // Gives up the reference that came with MakeBlockMenu's result; set_menu has taken its own.
    menu->release();
}

void VeltoBlockLayer::Show() {
    setVisible(true);
    if (bg_) {
        bg_->setVisible(true);
        if (type_ == kTypeCurtain) bg_->set_enable(true);
    }
    if (menu_) menu_->setEnabled(true);
}

void VeltoBlockLayer::Hide() {
    if (bg_) {
        bg_->setVisible(false);
        bg_->set_enable(false);
    }
    if (menu_) menu_->setEnabled(false);
}

void VeltoBlockLayer::SetOpacity(std::uint8_t opacity) {
    if (bg_) bg_->setOpacity(opacity);
}

void VeltoBlockLayer::Run(engine::Ref* target, engine::ObjectHandler callback, engine::Ref* object,
                          float duration) {
    if (!bg_) {
        // No curtain to show, but the work behind it must still happen.
        engine::RefPtr<engine::Ref> keep(object);
        engine::invoke<engine::Ref>(target, callback, object);
        Hide();
        return;
    }
    // Run changes the opacity but not the visibility, so a picture put away by Hide needs Show
    // first. The fade leaves the opacity at 0, and Show does not raise it again.
    bg_->setOpacity(duration == 0 ? kOpaque : kFadeInStart);
    // Cuts off a curtain still running: if its callback has not been reached yet, it never comes.
    bg_->stopAllActions();
    bg_->runAction(engine::Sequence::create(
        engine::FadeTo::create(duration, kOpaque), engine::CallFuncO::create(target, callback, object),
        engine::FadeTo::create(kFadeOutSeconds, 0),
        engine::CallFunc::create(this, engine::voidHandler(&VeltoBlockLayer::Hide))));
}

void VeltoBlockLayer::OnTouch(engine::Ref*) {}
