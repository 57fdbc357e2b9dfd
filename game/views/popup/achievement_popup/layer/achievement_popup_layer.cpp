#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"

#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "views/popup/achievement_popup/layer/achievement_popup_layer";

}  // namespace

AchievementPopupLayer::AchievementPopupLayer() = default;
AchievementPopupLayer::~AchievementPopupLayer() = default;

bool AchievementPopupLayer::InitWithDelegate(PopupDelegate*) {
    if (!BasePopup::InitWithDelegate(nullptr)) PM_FAILED_CHECK(kSourcePath);
    // The board's atlas, tiles and grades are still to come.
    set_controlled_by_back(true);
    return true;
}
