#include "views/title/title_sub_scene.h"

#include "utils/assert_util.h"
#include "views/popup/intro/layer/intro_popup.h"

namespace {

const char* const kSourcePath = "views/title/title_sub_scene";

}  // namespace

TitleSubScene::TitleSubScene() = default;

TitleSubScene::~TitleSubScene() {
    // An intro prepared and never opened is still the menu's.
    if (owns_intro_ && intro_popup_) intro_popup_->release();
    set_intro_popup(nullptr);
}

bool TitleSubScene::Init(bool with_intro) {
    if (!BaseScene::init()) PM_FAILED_CHECK(kSourcePath);
    // The background and the buttons come with the main menu's own work.
    if (with_intro)
        LoadIntroPopup();
    else
        set_intro_popup(nullptr);
    SetKeyEnable(true, nullptr, nullptr);
    return true;
}

void TitleSubScene::LoadIntroPopup() {
    auto* intro = new IntroPopup;
    set_intro_popup(intro);
    owns_intro_ = true;
    intro->InitWithDelegate(nullptr, this);
}

void TitleSubScene::onEnter() {
    BaseScene::onEnter();
    OpenIntro();
}

void TitleSubScene::OpenIntro() {
    if (!intro_popup_ || !owns_intro_) return;
    owns_intro_ = false;
    intro_popup_->OpenPopup(true, true);
    intro_popup_->release();
}

void TitleSubScene::PopupWillClosed(BasePopup*) {}
