#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// One page of the search pages: its background and one localized "pdesc"
// description centred on it.
class PuzzleDescCell : public engine::TableViewCell {
public:
    static constexpr const char* kBackgroundImage = "game_ui_ctype_04.png";
    static constexpr float kFontSize = 34;

    explicit PuzzleDescCell(const char* identifier);
    ~PuzzleDescCell() override;

    void loadCell(int index);
    void loadCellWithDesc(int index, const char* desc);

    const std::string& identifier() const { return identifier_; }
    engine::Sprite* background() const { return background_.get(); }
    engine::LabelTTF* label() const { return label_.get(); }

private:
    std::string identifier_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::LabelTTF> label_;
};
