#pragma once

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"

class PuzzleRootLayer;
class RotateBlockDataSource;
class RotateBlockDelegate;
class RotateBlockModel;
class RotateBlockNode;
class UserPuzzle;

// The rotate tiles: a picture cut into a grid of tiles, each turned by a
// random quarter turn when the play starts; a tap turns a tile a quarter
// clockwise; solved when every tile stands upright. The controller joins
// the model (RotateBlockModel) and the view (RotateBlockNode): the view
// reads through the data source, taps come through the delegate, and the
// model's changes come back as notifications. A retry asks, then shakes
// again at no cost.
class RotateBlockController : public PuzzleAbstract {
public:
    static constexpr const char* kAtlas = "p_rotate_block.plist";

    RotateBlockController();
    ~RotateBlockController() override;

    void Init(PuzzleRootLayer* root) override;
    // The model of the puzzle's sizes, the tiles upright.
    void ResetByUserPuzzle(UserPuzzle* puzzle);
    // The shake.
    void RunPuzzle() override;
    // Every tile turns upright, reported solved.
    void RunPuzzleComplete() override;
    void RunRetry() override;
    // Shakes again and reports the board.
    void RetryLogic() override;

    virtual PuzzleRootLayer* root_layer() const { return root_layer_; }
    virtual void set_root_layer(PuzzleRootLayer* root) { root_layer_ = root; }

    void CheckCompelete();
    void LoadFrames();
    void UnloadFrames();
    void LoadController();
    void LoadModel();
    void LoadView();
    void AddNotificationHandler();
    void RemoveNotificationHandler();
    // The observers of the model's two notifications.
    void DidBlockModelSetRotation(engine::Ref* object);
    void DidBlockModelRotated(engine::Ref* object);
    void ShakePuzzle();

    RotateBlockModel* model() const { return model_.get(); }
    RotateBlockNode* node() const { return node_.get(); }
    RotateBlockDataSource* data_source() const { return data_source_.get(); }
    RotateBlockDelegate* delegate() const { return delegate_.get(); }
    void set_data_source(RotateBlockDataSource* source);
    void set_delegate(RotateBlockDelegate* delegate);
    void set_model(RotateBlockModel* model);
    void set_node(RotateBlockNode* node);

private:
    PuzzleRootLayer* root_layer_ = nullptr;
    engine::RefPtr<RotateBlockDataSource> data_source_;
    engine::RefPtr<RotateBlockDelegate> delegate_;
    engine::RefPtr<RotateBlockModel> model_;
    engine::RefPtr<RotateBlockNode> node_;
    bool frames_loaded_ = false;
};
