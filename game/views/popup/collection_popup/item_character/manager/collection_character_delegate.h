#pragma once

#include "engine/base/Ref.h"
#include "utils/table_view_delegate.h"

class VeltoPageViewController;

// Keeps the character collection's page dots on the page nearest the
// current scroll position. Taps are the slots' own business.
class CollectionCharacterDelegate : public engine::Ref, public TableViewDelegate {
public:
    CollectionCharacterDelegate();
    ~CollectionCharacterDelegate() override;

    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void tableViewDidScroll(TableView* table) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;

    // Not owned: the collection's child.
    virtual VeltoPageViewController* page_view() const { return page_view_; }
    virtual void set_page_view(VeltoPageViewController* page_view) { page_view_ = page_view; }

private:
    VeltoPageViewController* page_view_ = nullptr;
};
