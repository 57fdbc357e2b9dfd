#pragma once

#include "engine/base/Ref.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Sprite;
}
class CollectionCharacterDataSource;
class CollectionCharacterDelegate;
class CollectionCharacterTable;
class PopupDelegate;
class VeltoPageViewController;

// The character collection: every character that has collection pictures,
// sixteen to a page on pages that scroll sideways and snap, with page dots
// below. A met character shows its card and opens its portrait pages when
// tapped; one not met yet shows a lock.
class CollectionCharacterLayer : public BasePopup {
public:
    static constexpr const char* kAtlas = "c_collection.plist";
    static constexpr const char* kBlockImage = "block_bg_70.png";
    static constexpr float kTableBottom = 86;
    static constexpr float kDotsY = 50;

    CollectionCharacterLayer();
    ~CollectionCharacterLayer() override;

    // The popup's set-up (a failure is reported and set-up goes on), the
    // character list, the pages with the first one shown, the dots and the
    // title; closable by the back key. True.
    bool InitWithDelegate(PopupDelegate* delegate);

    void OnReturnButtonClicked(engine::Ref* item);

    void LoadDataSource();
    void LoadDelegate();
    void LoadView();
    void LoadFrames();
    void LoadBg();
    void LoadTitle();
    void LoadReturnButton();
    void LoadTableView();
    void LoadPageViewController();

    virtual engine::Sprite* title() const { return title_.get(); }
    virtual void set_title(engine::Sprite* sprite);
    CollectionCharacterDataSource* data_source() const { return data_source_.get(); }
    void set_data_source(CollectionCharacterDataSource* source);
    // The table's delegate; the popup's own delegate keeps its setter.
    CollectionCharacterDelegate* table_delegate() const { return delegate_.get(); }
    using BasePopup::set_delegate;
    void set_delegate(CollectionCharacterDelegate* delegate);
    CollectionCharacterTable* table_view() const { return table_view_.get(); }
    void set_table_view(CollectionCharacterTable* table);
    VeltoPageViewController* page_view() const { return page_view_.get(); }
    void set_page_view(VeltoPageViewController* page_view);

private:
    engine::RefPtr<engine::Sprite> title_;
    engine::RefPtr<CollectionCharacterDataSource> data_source_;
    engine::RefPtr<CollectionCharacterDelegate> delegate_;
    engine::RefPtr<CollectionCharacterTable> table_view_;
    engine::RefPtr<VeltoPageViewController> page_view_;
};
