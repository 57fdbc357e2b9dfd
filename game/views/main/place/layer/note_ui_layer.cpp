#include "views/main/place/layer/note_ui_layer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_action.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_block_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/center_popup/localized_text.h"

namespace {

enum Layer {
    kCover = 1,
    kTop = 2,
    kTitle = 3,
    kReturn = 4,
};

constexpr float kTitleSize = 30;
constexpr float kTitleWidth = 400;
constexpr float kTitleX = 50;
constexpr float kMargin = 14;

}  // namespace

NoteUILayer::NoteUILayer() = default;
NoteUILayer::~NoteUILayer() = default;

bool NoteUILayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    return true;
}

void NoteUILayer::onEnter() {
    PlaceLayer::onEnter();
    setKeypadEnabled(true);
}

void NoteUILayer::onExit() {
    setKeypadEnabled(false);
    PlaceLayer::onExit();
}

void NoteUILayer::PutBaseUI() {
    const engine::Size win = engine::Director::shared().getWinSize();
    auto cover = engine::RefPtr<VeltoBlockLayer>::adopt(new VeltoBlockLayer);
    // Covers the place; its menu eats the touches, the page's own buttons
    // (registered later at the same priority) come first.
    cover->init(VeltoBlockLayer::kTypeCurtain);
    addChild(cover.get(), kCover, kCover);

    engine::Sprite* top = engine::Sprite::create(kTopImage);
    if (!top) top = engine::Sprite::create();
    top->setAnchorPoint(engine::Point(0, 1));
    top->setPosition(engine::Point(0, win.height));
    addChild(top, kTop, kTop);
    const float top_height = top->getContentSize().height;

    engine::LabelTTF* title =
        engine::LabelTTF::create(center_popup::LocalizedText("note"), "Helvetica-Bold", kTitleSize,
                                 engine::Size(kTitleWidth, std::max(0.0f, top_height - 12)),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    title->setColor(engine::Color3B(0, 0, 0));
    title->setAnchorPoint(engine::Point(0, 0.5f));
    title->setPosition(engine::Point(kTitleX, win.height - top_height / 2 - 6));
    addChild(title, kTitle, kTitle);

    engine::MenuItemImage* back = engine::MenuItemImage::create(
        kReturnImage, kReturnImage, this, engine::objectHandler(&NoteUILayer::OnReturnButtonClicked));
    engine::Menu* menu = engine::Menu::create();
    if (back) {
        back->setAnchorPoint(engine::Point(1, 0.5f));
        back->setPosition(engine::Point(win.width - kMargin, win.height - top_height / 2));
        back->setTag(kReturn);
        menu->addChild(back);
    }
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kReturn, kReturn);
}

void NoteUILayer::keyBackClicked() {
    OnReturnButtonClicked(nullptr);
}

void NoteUILayer::OnReturnButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    engine::RefPtr<NoteUILayer> keep(this);
    PlaceManager* manager = game_manager();
    if (!manager) return;
    engine::RefPtr<UserAction> next(next_action_);
    next_action_ = nullptr;
    if (next) manager->HandleAction(next.get());
    manager->CloseNote();
}

// The rest comes with the notebook's own work: the note panel, its
// bookmark tabs and the notes.
void NoteUILayer::PutBookmark(engine::Node*, const engine::Size&) {}
void NoteUILayer::OnBookmarkClicked(engine::Ref*) {}
void NoteUILayer::OpenBookmark(int) {}
void NoteUILayer::ShowBookmarksUnactive(int) {}
