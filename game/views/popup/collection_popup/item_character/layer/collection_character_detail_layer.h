#pragma once

#include "engine/base/Ref.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine
class CollectionCharacterDetailDataSource;
class CollectionCharacterDetailDelegate;
class CollectionCharacterDetailTable;
class PopupDelegate;

// Every portrait of one met character that the player has collected, one
// window-wide page each, over the character's own background. Two arrows
// at the edges fade in half a second after the pages stop moving. The
// character collection opens it, then hands the character to its data
// source (ReLoadData).
class CollectionCharacterDetailLayer : public BasePopup {
public:
    static constexpr const char* kBlockImage = "block_bg_70.png";
    static constexpr const char* kArrowFrame = "c_collection_direction.png";
    static constexpr float kArrowMargin = 72;
    // In display frames.
    static constexpr float kArrowDelayFrames = 30;
    static constexpr float kArrowFadeFrames = 60;

    CollectionCharacterDetailLayer();
    ~CollectionCharacterDetailLayer() override;

    // The popup's set-up (a failure is reported and set-up goes on), the
    // data source, delegate, view and arrow fades; closable by the back key.
    // True.
    bool InitWithDelegate(PopupDelegate* delegate);

    // Places the arrows and fades them in.
    void onEnter() override;

    // Both arrows hidden, then faded in again after the delay.
    void RunAction();
    void ArrangeView();
    void OnReturnButtonClicked(engine::Ref* item);

    void LoadDataSource();
    void LoadDelegate();
    void LoadView();
    void LoadBlockBg();
    void LoadTitle();
    void LoadReturnButton();
    void LoadTableView();
    void LoadDirectionImage();
    void LoadAction();
    void LoadDirectionAction();
    engine::Action* MakeDirectionAction();

    virtual engine::Sprite* title() const { return title_.get(); }
    virtual void set_title(engine::Sprite* sprite);
    virtual engine::Sprite* direction_left() const { return direction_left_.get(); }
    virtual void set_direction_left(engine::Sprite* sprite);
    virtual engine::Sprite* direction_right() const { return direction_right_.get(); }
    virtual void set_direction_right(engine::Sprite* sprite);
    virtual engine::Action* left_action() const { return left_action_.get(); }
    virtual void set_left_action(engine::Action* action);
    virtual engine::Action* right_action() const { return right_action_.get(); }
    virtual void set_right_action(engine::Action* action);
    CollectionCharacterDetailDataSource* data_source() const { return data_source_.get(); }
    void set_data_source(CollectionCharacterDetailDataSource* source);
    // The table's delegate; the popup's own delegate keeps its setter.
    CollectionCharacterDetailDelegate* table_delegate() const { return delegate_.get(); }
    using BasePopup::set_delegate;
    void set_delegate(CollectionCharacterDetailDelegate* delegate);
    CollectionCharacterDetailTable* table_view() const { return table_view_.get(); }
    void set_table_view(CollectionCharacterDetailTable* table);

private:
    engine::RefPtr<engine::Sprite> title_;
    engine::RefPtr<engine::Sprite> direction_left_;
    engine::RefPtr<engine::Sprite> direction_right_;
    engine::RefPtr<engine::Action> left_action_;
    engine::RefPtr<engine::Action> right_action_;
    engine::RefPtr<CollectionCharacterDetailDataSource> data_source_;
    engine::RefPtr<CollectionCharacterDetailDelegate> delegate_;
    engine::RefPtr<CollectionCharacterDetailTable> table_view_;
};
