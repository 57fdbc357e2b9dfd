/*
 * Creates the puzzle's background sprite and picks its picture by the manager's system key.
 */
#include "puzzles/solitaire/view/solitaire_view.h"

#include "puzzles/solitaire/manager/solitaire_manager.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/solitaire/view/solitaire_view";

}  // namespace

SolitaireView* SolitaireView::create() {
    auto* view = new SolitaireView;
    view->init();
    view->autorelease();
    return view;
}

bool SolitaireView::Init(SolitaireManager* manager, int x, int y, int card_num, int card_frame_num) {
    for (int number : {x, y, card_num, card_frame_num})
        if (number < 0) PM_FAILED_CHECK(kSourcePath);
    // A plain pointer back: the manager holds the view through a RefPtr, so owning it here would
    // make a cycle.
    manager_ = manager;
    system_key_ = manager ? manager->system_key() : "";
    x_ = x;
    y_ = y;
    card_num_ = card_num;
    card_frame_num_ = card_frame_num;
    // Comes after system_key_ is set, since the picture's name is built from it.
    InitBackground();
    return true;
}

void SolitaireView::InitBackground() {
    puzzle_ui::SetSpriteImage(this, (system_key_ + "_bg.png").c_str());
    setAnchorPoint(engine::Point(0, 0));
}
