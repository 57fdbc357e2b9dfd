/*
 * Builds the notice and hangs it on the given node, dropping its own references once the parents
 * hold theirs, so the returned pointer is borrowed; without a node it returns null.
 */
#include "views/puzzle_ui/entity/popups/puzzle_shortage_notice.h"

#include "controller/data_controller.h"
#include "engine/menu/Menu.h"
#include "manager/locale_manager/locale_manager.h"
#include "utils/block_menu.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace puzzle_shortage_notice {

CenterPopAOneType* Show(engine::Node* over) {
    if (!over) return nullptr;
    auto* notice = new CenterPopAOneType;
    notice->Init(nullptr,
                 DataController::SharedController()->locale_manager()->LocaledStr(nullptr, "shortage_ink"),
                 nullptr);
    notice->SetNoneUsingPopCtrllr();
    notice->set_controlled_by_back(true);
    engine::Menu* block = MakeBlockMenu(puzzle_ui::WinSize(), engine::Point(0, 0), engine::Point(0, 0));
    // Depth -1 keeps the block behind the notice's own content, while it still lies over the
    // popup.
    notice->addChild(block, -1);
    block->release();
    over->addChild(notice);
    notice->release();
    return notice;
}

}  // namespace puzzle_shortage_notice
