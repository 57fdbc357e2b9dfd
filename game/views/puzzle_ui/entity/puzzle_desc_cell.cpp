/*
 * Fills a table cell with a background and a centred localized text. The constructor makes both
 * children empty, and loadCellWithDesc() gives them their image and string.
 */
#include "views/puzzle_ui/entity/puzzle_desc_cell.h"

#include "controller/data_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "manager/locale_manager/locale_manager.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

// Above the background.
constexpr int kLabelZOrder = 1;

}  // namespace

// A null identifier becomes an empty string, since std::string cannot be built from null. adopt()
// takes over the reference that new returns.
PuzzleDescCell::PuzzleDescCell(const char* identifier)
    : identifier_(identifier ? identifier : ""),
      background_(engine::RefPtr<engine::Sprite>::adopt(new engine::Sprite)),
      label_(engine::LabelTTF::create("", "Helvetica", kFontSize)) {
    background_->init();
    label_->setColor(engine::Color3B(0, 0, 0));
    label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(background_.get());
    addChild(label_.get(), kLabelZOrder);
}

PuzzleDescCell::~PuzzleDescCell() = default;

void PuzzleDescCell::loadCell(int) {
    puzzle_ui::SetSpriteImage(background_.get(), kBackgroundImage);
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
}

// loadCell() comes first: the label is centred on the background's size, which is known only once
// its image is set. A 600 by 400 background puts the label at (300, 200).
void PuzzleDescCell::loadCellWithDesc(int index, const char* desc) {
    loadCell(index);
    label_->setString(DataController::SharedController()->locale_manager()->LocaledStr("pdesc", desc));
    const engine::Size size = background_->getContentSize();
    label_->setPosition(engine::Point(size.width / 2, size.height / 2));
}
