// The game's table view under a continuous drag: the cost of one frame
// (the touch move, the cell update with its recycling, the scheduler and
// the scene's visit) over 100 and over 10,000 cells. Recycling keeps it
// proportional to the cells in sight, so both should cost about the same.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableViewCell.h"
#include "utils/table_view.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
const engine::Size kView(640, 1000);
const engine::Size kCell(640, 90);
// Finger movement per frame, and the stretch of the view it sweeps up and
// down over.
constexpr float kStep = 14;
constexpr float kLow = 150;
constexpr float kHigh = 950;

// Rows of a coloured strip each, refilled when recycled.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(unsigned int count) : count_(count) {}

    engine::Size cellSizeForTable(TableView*) override { return kCell; }
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override {
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            cell->addChild(
                engine::LayerColor::create(engine::Color4B(90, 120, 150, 255), kCell.width, kCell.height));
        }
        cell->getChildren().front()->setOpacity(static_cast<std::uint8_t>(128 + index % 128));
        ++filled_;
        return cell;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return count_; }
    // Cells filled so far: the recycling at work.
    long filled() const { return filled_; }
    void tableCellTouched(TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}

private:
    unsigned int count_;
    long filled_ = 0;
};

void BM_TableViewDragFrame(benchmark::State& state) {
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setFrameSize(engine::Size(720, 1280));
    director.setDesignResolutionSize(640, 1137.8f, engine::ResolutionPolicy::ExactFit);
    Rows rows(static_cast<unsigned int>(state.range(0)));
    {
        engine::Scene* scene = engine::Scene::create();
        auto* table = new TableView;
        table->initWithViewSize(kView, nullptr);
        table->setVerticalFillOrder(kTableViewFillTopDown);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->setPosition(engine::Point(0, 100));
        scene->addChild(table);
        table->release();
        table->reloadData();
        // In the middle of the list, far from both ends.
        table->setContentOffset(engine::Point(0, table->minContainerOffset().y / 2), false);
        director.runWithScene(scene);
    }
    double now = 0;
    director.mainLoop(now += kFrameSeconds);
    float y = kLow;
    float step = kStep;
    director.queueTouchBegan(engine::Point(320, y));
    director.mainLoop(now += kFrameSeconds);

    const long filled_before = rows.filled();
    for (auto _ : state) {
        y += step;
        if (y > kHigh || y < kLow) {
            step = -step;
            y += 2 * step;
        }
        director.queueTouchMoved(engine::Point(320, y));
        director.mainLoop(now += kFrameSeconds);
    }
    // About one cell in and one out every kCell.height / kStep frames.
    state.counters["cells_filled_per_frame"] = benchmark::Counter(
        static_cast<double>(rows.filled() - filled_before), benchmark::Counter::kAvgIterations);
    director.queueTouchEnded(engine::Point(320, y));
    director.mainLoop(now += kFrameSeconds);
    director.reset();
    engine::AutoreleasePool::drainMain();
}

}  // namespace

BENCHMARK(BM_TableViewDragFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
