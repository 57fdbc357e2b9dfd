#pragma once

#include <deque>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "puzzles/draw_once/model/draw_once_control.h"

class DrawOnceLineSprite;
class DrawOnceManager;
class DrawOnceModel;

// The one-stroke board: the figure (dots over lines) in the dot container,
// the stroke (selected dots and lines, the rubber band) in the draw
// container above it. Touches are only recorded here; the manager takes
// them once per frame, in the order they came, so a stroke begun and moved
// (or lifted) within one frame is still seen whole.
//
//   layer
//     board node (the game board's size)
//       "draw_once_bg.png" (z 1)
//       dot container (z 2, centred): figure lines (z 0), dots (z 1)
//       draw container (z 3, the same frame): selected lines (z 2),
//         selected dots (z 3), the rubber band (z 4)
class DrawOnceLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr int kBgZOrder = 1;
    static constexpr int kDotContainerZOrder = 2;
    static constexpr int kDrawContainerZOrder = 3;
    static constexpr int kFigureLineZOrder = 0;
    static constexpr int kFigureDotZOrder = 1;
    static constexpr int kSelectedLineZOrder = 2;
    static constexpr int kSelectedDotZOrder = 3;
    static constexpr int kDrawingLineZOrder = 4;
    // Inputs kept between two frames; beyond it consecutive moves merge.
    static constexpr std::size_t kMaxPendingInputs = 64;

    DrawOnceLayer();
    ~DrawOnceLayer() override;

    // Builds the board of the manager's figure.
    bool InitWithGameManager(DrawOnceManager* manager);
    void MakeGameBoard();
    void MakeContainers();
    void PutBackground();
    // Inside the board node, the point in its coordinates.
    bool IsInGameBoard(const engine::Point& point) const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

    // The oldest input not yet taken; false when there is none.
    bool GetUserInput(puzzle_draw_once::typeDrawOnceControl* control, engine::Point* grid, engine::Point* position);
    bool input_ready() const { return !inputs_.empty(); }
    puzzle_draw_once::typeDrawOnceControl control_type() const { return control_type_; }
    void set_control_type(puzzle_draw_once::typeDrawOnceControl control) { control_type_ = control; }

    // Shows the model's stroke: the selected dots and lines and the rubber
    // band.
    void ShowStroke(const DrawOnceModel& model);
    void ClearDrawStuff();
    void AddSelectedDot(const engine::Point& grid);
    void AddSelectedLine(const engine::Point& from_grid, const engine::Point& to_grid);
    void ShowDrawingLine(const engine::Point& from, const engine::Point& to);
    void HideDrawingLine();

    // The per-frame loop and the next frame's stop, run for the manager.
    void StartLoop();
    void StopLoop();
    void ScheduleDelayedStop();

    DrawOnceManager* manager() const { return manager_; }
    void set_manager(DrawOnceManager* manager) { manager_ = manager; }
    engine::Node* board_node() const { return board_node_.get(); }
    engine::Node* dot_container() const { return dot_container_.get(); }
    engine::Node* draw_container() const { return draw_container_.get(); }
    DrawOnceLineSprite* drawing_line() const { return drawing_line_.get(); }

private:
    struct Input {
        puzzle_draw_once::typeDrawOnceControl control;
        engine::Point grid;
        engine::Point position;
    };
    void Push(const Input& input);
    void Tick(float dt);
    void DelayedStop(float dt);

    DrawOnceManager* manager_ = nullptr;  // owns the figure; outlives the loop
    engine::RefPtr<engine::Node> board_node_;
    engine::RefPtr<engine::Node> dot_container_;
    engine::RefPtr<engine::Node> draw_container_;
    engine::RefPtr<DrawOnceLineSprite> drawing_line_;
    puzzle_draw_once::typeDrawOnceControl control_type_ = puzzle_draw_once::kControlNone;
    std::deque<Input> inputs_;
    // How much of the model's stroke is on show.
    std::size_t shown_dots_ = 0;
    std::size_t shown_lines_ = 0;
};
