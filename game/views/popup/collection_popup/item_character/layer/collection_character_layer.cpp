/*
 * Builds the popup that shows the character collection as horizontal pages with a row of page
 * dots. The data source and delegate are created first, because the table is handed both and the
 * dots take their count from the source. The delegate is given the dots last, once they show the
 * first page. The layer holds references to all of these, and its destructor cuts the links that
 * the table and delegate would otherwise keep after it is gone.
 */
#include "views/popup/collection_popup/item_character/layer/collection_character_layer.h"

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"
#include "utils/velto_page_view_controller.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_title_bar.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_table.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_data_source.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_delegate.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_character/layer/collection_character_layer";

// Layout constants are divided by this value, so it must be positive; anything else counts as 1.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

}  // namespace

CollectionCharacterLayer::CollectionCharacterLayer() = default;

CollectionCharacterLayer::~CollectionCharacterLayer() {
    // The table may outlive this layer until the frame's drain.
    if (table_view_) {
        table_view_->setDataSource(nullptr);
        table_view_->setDelegate(nullptr);
    }
    // The delegate may be held elsewhere for longer than this layer, so it must not keep pointing
    // at dots that can go away with the layer.
    if (delegate_) delegate_->set_page_view(nullptr);
}

void CollectionCharacterLayer::set_title(engine::Sprite* sprite) { title_ = sprite; }
void CollectionCharacterLayer::set_data_source(CollectionCharacterDataSource* source) { data_source_ = source; }
void CollectionCharacterLayer::set_delegate(CollectionCharacterDelegate* delegate) { delegate_ = delegate; }
void CollectionCharacterLayer::set_table_view(CollectionCharacterTable* table) { table_view_ = table; }
void CollectionCharacterLayer::set_page_view(VeltoPageViewController* page_view) { page_view_ = page_view; }

bool CollectionCharacterLayer::InitWithDelegate(PopupDelegate* delegate) {
    // A failed base set-up is reported and loading goes on, so the result is true in that case as
    // well.
    if (!BasePopup::InitWithDelegate(delegate)) PM_FAILED_CHECK(kSourcePath);
    LoadDataSource();
    LoadDelegate();
    LoadView();
    set_controlled_by_back(true);
    return true;
}

void CollectionCharacterLayer::LoadDataSource() {
    auto source = engine::RefPtr<CollectionCharacterDataSource>::adopt(new CollectionCharacterDataSource);
    source->init();
    set_data_source(source.get());
}

void CollectionCharacterLayer::LoadDelegate() {
    // set_delegate stores a reference of its own before the temporary RefPtr ends with this
    // statement, so the new object survives it.
    set_delegate(engine::RefPtr<CollectionCharacterDelegate>::adopt(new CollectionCharacterDelegate).get());
}

void CollectionCharacterLayer::LoadView() {
    // The atlas comes first, because loading the table's pages may already ask for its frames. The
    // dots need table_view_ for the page count, and the return button needs title_, so each
    // follows the step that sets it. The title bar is added after the table and therefore lies
    // over the pages, the reverse of the portrait popup.
    LoadFrames();
    LoadBg();
    LoadTableView();
    LoadPageViewController();
    LoadTitle();
    LoadReturnButton();
}

void CollectionCharacterLayer::LoadFrames() {
    // Kept loaded: the portrait pages use the same atlas.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void CollectionCharacterLayer::LoadBg() {
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* block = engine::Sprite::create(kBlockImage);
    if (!block) block = engine::Sprite::create();
    block->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(block, 0);
}

void CollectionCharacterLayer::LoadTableView() {
    const float s = ScaleFactor();
    const engine::Size win = engine::Director::shared().getWinSize();
    auto table = engine::RefPtr<CollectionCharacterTable>::adopt(new CollectionCharacterTable);
    // The table is as wide as the window but lower by kPageHeightMargin, and is raised from the
    // bottom by kTableBottom. Both are divided by the scale, so at scale 2 each takes up half its
    // value.
    table->Init(engine::Size(win.width, win.height - CollectionCharacterDataSource::kPageHeightMargin / s),
                data_source_.get(), delegate_.get());
    table->setPosition(engine::Point(0, kTableBottom / s));
    set_table_view(table.get());
    // The source learns its table before reloadData, which makes the table ask that source for its
    // pages.
    data_source_->set_table_view(table.get());
    table->reloadData();
    addChild(table.get(), 0);
}

void CollectionCharacterLayer::LoadPageViewController() {
    const float s = ScaleFactor();
    const engine::Size win = engine::Director::shared().getWinSize();
    auto dots = engine::RefPtr<VeltoPageViewController>::adopt(new VeltoPageViewController);
    // The number of dots is the page count at this moment, taken from the same source that fills
    // the table, so dots and pages agree when the popup opens.
    dots->Init(static_cast<int>(data_source_->numberOfCellsInTableView(table_view_.get())),
               engine::Point(win.width / 2, kDotsY / s));
    set_page_view(dots.get());
    addChild(dots.get(), 0);
    // No scroll has happened yet to report a page, so the first dot is selected by hand.
    dots->SelectIndex(0);
    delegate_->set_page_view(dots.get());
}

void CollectionCharacterLayer::LoadTitle() {
    set_title(collection_character::MakeTitleBar());
    addChild(title_.get(), 0);
}

void CollectionCharacterLayer::LoadReturnButton() {
    collection_character::AddReturnButton(title_.get(), this,
                                          engine::objectHandler(&CollectionCharacterLayer::OnReturnButtonClicked));
}

void CollectionCharacterLayer::OnReturnButtonClicked(engine::Ref* sender) {
    PlayButtonClickEffect();
    auto* item = engine::as<engine::MenuItem>(sender);
    // Switched off only while ClosePopup runs, to keep a second press from starting another close.
    // The null tests cover a sender that is not a menu item.
    if (item) item->setEnabled(false);
    ClosePopup();
    if (item) item->setEnabled(true);
}
