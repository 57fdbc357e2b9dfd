#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "utils/table_view_data_source.h"

class TableView;
class UserCharacter;

// The pages of one character's portraits: one window-wide page per
// collected portrait number, in the order of the character's list.
class CollectionCharacterDetailDataSource : public engine::Ref, public TableViewDataSource {
public:
    CollectionCharacterDetailDataSource();
    ~CollectionCharacterDetailDataSource() override;

    // Nothing to load until ReLoadData. True.
    bool init() { return true; }
    // The character's portraits (none for null), the table reloaded.
    void ReLoadData(UserCharacter* character);

    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    // A missing portrait list is reported and shows no page.
    unsigned int numberOfCellsInTableView(TableView* table) override;

    // Not owned.
    virtual TableView* table_view() const { return table_view_; }
    virtual void set_table_view(TableView* table) { table_view_ = table; }
    virtual UserCharacter* user_character() const { return user_character_; }
    virtual void set_user_character(UserCharacter* character) { user_character_ = character; }
    // Integer objects: the portrait numbers shown.
    virtual engine::Array* data() const { return data_.get(); }
    virtual void set_data(engine::Array* numbers) { data_ = numbers; }

private:
    TableView* table_view_ = nullptr;
    UserCharacter* user_character_ = nullptr;
    engine::RefPtr<engine::Array> data_;
};
