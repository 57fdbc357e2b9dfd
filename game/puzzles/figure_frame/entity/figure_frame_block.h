#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class FigureFrameElement;
class FigureFrameManager;

// One block of the figure frame: an invisible sprite of the block picture
// (opacity 0, anchor at its centre) that gives the block its place and its
// cell size, and the visible cells as its children. The block's mask, size
// and attached state live in the manager's model; the block shows them.
class FigureFrameBlock : public engine::Sprite {
public:
    FigureFrameBlock();
    ~FigureFrameBlock() override;

    // Keeps the manager and the block's type (its index in the model), then
    // makes, loads and places its cells, each showing the frame
    // "<name>_<two-digit type>.png". A block the model does not hold makes
    // no cells.
    void InitWithInfo(const char* name, FigureFrameManager* manager, int type);
    void MakeElements();
    void LoadElements();
    // Places the cells by the mask and shows only the cells of the shape.
    void LocateElements();

    // ---- moves, from the cells' touches
    // The quarter turn (with its sound), the cells placed again.
    void Rotate();
    // A drag by delta, kept on the board.
    void MoveToPoint(const engine::Point& delta);
    // The drop: attached when it fits the frame.
    void LayDownBlockOnFrame();
    // The lift: on top of the others, its cells asked first, its frame
    // cells emptied.
    void DetatchBlockFromFrame();
    void ReOrderTouchPriority(int priority);
    // The mask entry of that cell is a cell of the shape.
    bool IsTouchedVisibleBlock(int index) const;
    // (width x element width, height x element height), also stored.
    engine::Size GetBlockElementsSize();

    // ---- what it shows of the model
    const std::vector<FigureFrameElement*>& elements() const { return elements_; }
    const std::vector<int>* info() const;
    int type() const { return type_; }
    int width() const;
    int height() const;
    bool attached() const;
    int element_num() const { return static_cast<int>(elements_.size()); }
    FigureFrameManager* manager() const { return manager_; }
    const engine::Size& element_size() const { return element_size_; }
    const engine::Size& elements_size() const { return elements_size_; }
    // Shows the model's position.
    void SyncPosition();
    // The block no longer plays (its manager goes, or the answer took it
    // off the board): its cells' touches do nothing from now on.
    void ForgetManager() { manager_ = nullptr; }

private:
    // Children of the block; the tree owns them.
    std::vector<FigureFrameElement*> elements_;
    int type_ = 0;
    FigureFrameManager* manager_ = nullptr;  // owns the model; outlives the board's touches
    std::string name_;
    engine::Size element_size_;
    engine::Size elements_size_;
};
