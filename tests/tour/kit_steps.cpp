// The UI kit's screens: each dialog, the dimming layer, a scroll view with
// its bar, a paged table with its dots and the banner, over a plain game
// scene.
#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "tour.h"
#include "utils/scroll_view.h"
#include "utils/table_view.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "utils/velto_block_layer.h"
#include "utils/velto_notificator.h"
#include "utils/velto_page_view_controller.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/base_popup.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/popup/center_popup/center_pop_b_type.h"
#include "views/popup/center_popup/center_pop_c_type.h"
#include "views/popup/center_popup/center_pop_d_type.h"
#include "views/popup/center_popup/review_popup_layer.h"

namespace tour {

namespace {

// Colours of the placeholder art (content/art_manifest.json) the probes
// look for.
const engine::Color3B kTextPanel(247, 241, 227);
const engine::Color3B kPanel(232, 220, 196);
const engine::Color3B kButton(79, 111, 150);
const engine::Color3B kChoice(214, 195, 154);
const engine::Color3B kClose(176, 64, 64);
const engine::Color3B kBanner(43, 58, 85);
const engine::Color3B kSelectedDot(255, 255, 255);
const engine::Color3B kDot(110, 110, 110);

// Row picks from these with index % 3, so row 4 (index 3) has the first colour again. The
// paged-table step reads entry 1 to recognise page 2, so reordering the entries changes what it
// expects there.
const engine::Color4B kRowColours[] = {{214, 132, 96, 255}, {112, 160, 120, 255}, {96, 132, 196, 255}};

// Takes over the reference that new gave the caller. It is given up only after OpenPopup has run,
// and the steps do not touch their dialog pointer once this returns.
void Open(BasePopup* popup) {
    popup->OpenPopup(true, true);
    popup->release();
}

// The centre of the window, where every centred dialog's panel sits.
engine::Point Centre(Tour& tour) {
    return engine::Point(tour.WinSize().width / 2, tour.WinSize().height / 2);
}

// A point of a panel of that size centred in the window, from its
// lower-left corner.
engine::Point InPanel(Tour& tour, const engine::Size& panel, float x, float y) {
    // Works from the centre outwards, so the same panel offsets hold at any window size. For the
    // 500 by 400 panel, (40, 170) lands 210 left of the window's centre and 30 below it.
    const engine::Point centre = Centre(tour);
    return engine::Point(centre.x - panel.width / 2 + x, centre.y - panel.height / 2 + y);
}

// The size must match the panel the dialog draws, or every InPanel point shifts by half the
// difference. The three-choice and picture dialogs are measured with the tall one, the other
// dialogs here with the small one.
const engine::Size kSmallPanel(500, 400);
const engine::Size kTallPanel(500, 530);

// One point is measured from the window's bottom and the other from its top, so the pair stays
// near both ends whatever the window's height. Each dialog step calls this after opening its
// dialog, before looking at the panel itself.
void ExpectDimmedBeside(Tour& tour) {
    tour.Expect({engine::Point(40, 200), Probe::kDimmed, {}, "the dimmed scene below the dialog"});
    tour.Expect(
        {engine::Point(600, tour.WinSize().height - 140), Probe::kDimmed, {}, "the dimmed scene above"});
}

// The index counts from 0 and must not be negative, while the label counts from 1: index 0 reads
// as the word followed by 1. The node comes from create and is not released here, so callers add
// it to a parent at once and do not release it either.
engine::Node* Row(int index, const engine::Size& size, const char* word) {
    engine::LayerColor* row = engine::LayerColor::create(kRowColours[index % 3], size.width, size.height);
    engine::LabelTTF* label =
        engine::LabelTTF::create(std::string(word) + " " + std::to_string(index + 1), "Helvetica-Bold", 36);
    label->setPosition(engine::Point(size.width / 2, size.height / 2));
    row->addChild(label);
    return row;
}

// A paged list of five pictures with its page dots, its own data source
// and delegate.
class PagesLayer : public engine::Layer, public TableViewDataSource, public TableViewDelegate {
public:
    // Gives both the number of table cells and the number of dots, which must agree because the
    // table's current index is passed straight to the dots.
    static constexpr int kPages = 5;
    // Below the pages, whose lower edge is at 380. The paged-table step probes the dots at this
    // same height.
    static constexpr float kDotsY = 330;

    // Builds the table first, then the dots, and loads the cells last. Each child is released
    // right after addChild, which leaves the layer holding it.
    bool init() override {
        if (!engine::Layer::init()) return false;
        const engine::Size win = getContentSize();
        table_ = new TableView;
        table_->initWithViewSize(kPage, nullptr);
        table_->setDirection(kScrollViewDirectionHorizontal);
        table_->setVerticalFillOrder(kTableViewFillTopDown);
        table_->setDataSource(this);
        table_->setDelegate(this);
        table_->setPaging(true);
        // Centres the page across the window: in a window 640 wide, (640 - 480) / 2 puts its left
        // edge at 80. The paged-table step repeats the 380 when it works out where to drag.
        table_->setPosition(engine::Point((win.width - kPage.width) / 2, 380));
        addChild(table_);
        table_->release();
        dots_ = new VeltoPageViewController;
        dots_->Init(kPages, engine::Point(win.width / 2, kDotsY));
        addChild(dots_);
        dots_->release();
        // Comes after the data source, the delegate and the dots are set, because loading asks
        // this layer for its cells and a scroll report needs the dots in place.
        table_->reloadData();
        return true;
    }

    engine::Size cellSizeForTable(TableView*) override { return kPage; }
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override {
        // A cell that has left the view is used again where there is one, and a new one is made
        // only when dequeueCell gives null.
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = engine::TableViewCell::create();
        // A reused cell still carries the picture of its former page. Without this the old row
        // would stay under the new one and pile up with each reuse.
        cell->removeAllChildrenWithCleanup(true);
        cell->addChild(Row(static_cast<int>(index), kPage, "페이지"));
        return cell;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return kPages; }
    void tableCellTouched(TableView*, engine::TableViewCell*) override {}
    void tableViewDidScroll(TableView* table) override {
        // Keeps the dots in step with the table while it moves. The check covers a scroll reported
        // during init, when the table already has its delegate but the dots are not made yet.
        if (dots_) dots_->SelectIndex(table->GetCurrentIndex());
    }
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}

    TableView* table() const { return table_; }
    VeltoPageViewController* dots() const { return dots_; }

    // Serves as the view size and as the cell size, so exactly one page fills the view and a page
    // turn moves the content by 480.
    static constexpr engine::Size kPage{480, 320};

private:
    // These two pointers own nothing after init: the references made by new are released there,
    // and the objects stay valid as long as they are children of this layer.
    TableView* table_ = nullptr;
    VeltoPageViewController* dots_ = nullptr;
};

}  // namespace

// Each step has a name, a function that sets the screen up and a list of fixed probes. Points that
// depend on the window's size or on a live node cannot stand in that list, so the set-up function
// adds them through Expect. Every set-up here begins with a plain scene of its own.
std::vector<TourStep> KitSteps() {
    std::vector<TourStep> steps;

    steps.push_back({"plain-scene",
                     [](Tour& tour) { tour.PlainScene("화면 둘러보기"); },
                     {{engine::Point(320, 500), Probe::kScene, {}, "the scene's background"}}});

    // The first probe is the same point the plain-scene step expects undimmed, so the two steps
    // together show what the layer changes. The corner probe shows that the cover reaches the
    // window's edge.
    steps.push_back(
        {"dimming-layer",
         [](Tour& tour) {
             BaseScene* scene = tour.PlainScene("어둡게 덮기");
             auto* block = new VeltoBlockLayer;
             block->init(VeltoBlockLayer::kTypeDim);
             block->Show();
             // Order 1 puts the layer over whatever the scene holds at order 0, which it has to
             // cover to dim.
             scene->addChild(block, 1);
             block->release();
             tour.Frames(2);
         },
         {{engine::Point(320, 500), Probe::kDimmed, {}, "the dimmed scene"},
          {engine::Point(20, 20), Probe::kDimmed, {}, "the dimmed corner"},
          {engine::Point(140, 80), Probe::kColour, engine::Color3B(115, 95, 40), "a dimmed block"}}});

    steps.push_back(
        {"dialog-yes-no",
         [](Tour& tour) {
             tour.PlainScene("예 / 아니오");
             auto* dialog = new CenterPopAType;
             dialog->Init(nullptr, "이 단서를 수첩에 적어 둘까요?", nullptr, nullptr);
             Open(dialog);
             tour.Frames(2);
             ExpectDimmedBeside(tour);
             tour.Expect({InPanel(tour, kSmallPanel, 40, 170), Probe::kColour, kTextPanel, "the text panel"});
             // The two buttons are told apart by place only, since both have the same colour: no
             // at x 60, yes at x 290, on one line.
             tour.Expect({InPanel(tour, kSmallPanel, 60, 60), Probe::kColour, kButton, "the no button"});
             tour.Expect({InPanel(tour, kSmallPanel, 290, 60), Probe::kColour, kButton, "the yes button"});
             tour.Expect({InPanel(tour, kSmallPanel, 480, 375), Probe::kColour, kClose, "the close button"});
         },
         {}});

    steps.push_back(
        {"dialog-one-button",
         [](Tour& tour) {
             tour.PlainScene("버튼 하나");
             auto* dialog = new CenterPopAOneType;
             dialog->Init(nullptr, "새 장소가 열렸습니다", nullptr);
             Open(dialog);
             tour.Frames(2);
             ExpectDimmedBeside(tour);
             tour.Expect({InPanel(tour, kSmallPanel, 170, 103), Probe::kColour, kButton, "the button"});
             tour.Expect({InPanel(tour, kSmallPanel, 20, 20), Probe::kColour, kPanel, "the panel"});
         },
         {}});

    steps.push_back(
        {"dialog-two-choices",
         [](Tour& tour) {
             tour.PlainScene("두 가지 답");
             auto* dialog = new CenterPopBType;
             dialog->Init(nullptr, "찻잔을 살펴본다", "창밖을 내다본다", nullptr, nullptr);
             Open(dialog);
             tour.Frames(2);
             ExpectDimmedBeside(tour);
             // The choices stand 140 apart, at 240 and 100 from the panel's lower edge. The
             // three-choice dialog keeps these two heights and adds one at 380 in its taller
             // panel.
             tour.Expect({InPanel(tour, kSmallPanel, 66, 240), Probe::kColour, kChoice, "the first choice"});
             tour.Expect({InPanel(tour, kSmallPanel, 66, 100), Probe::kColour, kChoice, "the second choice"});
         },
         {}});

    steps.push_back(
        {"dialog-three-choices",
         [](Tour& tour) {
             tour.PlainScene("세 가지 답");
             auto* dialog = new CenterPopCType;
             dialog->Init(nullptr, "주인에게 묻는다", "손님에게 묻는다", "아무에게도 묻지 않는다", nullptr,
                          nullptr, nullptr);
             Open(dialog);
             tour.Frames(2);
             ExpectDimmedBeside(tour);
             for (float y : {380.0f, 240.0f, 100.0f})
                 tour.Expect({InPanel(tour, kTallPanel, 66, y), Probe::kColour, kChoice, "a choice"});
             // The same distance from the panel's upper right corner as in the small panel: 500 -
             // 480 = 20 across, and 530 - 505 = 25 down, as 400 - 375 is there.
             tour.Expect({InPanel(tour, kTallPanel, 480, 505), Probe::kColour, kClose, "the close button"});
         },
         {}});

    steps.push_back(
        {"dialog-picture",
         [](Tour& tour) {
             tour.PlainScene("그림 한 장");
             auto* dialog = new CenterPopDType;
             dialog->Init(nullptr, "acvm_noti_04_01.png", "가방에 넣기", nullptr);
             Open(dialog);
             tour.Frames(2);
             ExpectDimmedBeside(tour);
             // A little left of the panel's middle, 250 - 210 = 40, and above it, 350 - 265 = 85,
             // so the point falls on the picture and not on the button lower down.
             tour.Expect({InPanel(tour, kTallPanel, 210, 350), Probe::kColour, engine::Color3B(106, 168, 79),
                          "the picture"});
             tour.Expect({InPanel(tour, kTallPanel, 66, 100), Probe::kColour, kChoice, "the button"});
         },
         {}});

    steps.push_back(
        {"quit-confirmation",
         [](Tour& tour) {
             BaseScene* scene = tour.PlainScene("뒤로 가기");
             // The step opens no dialog itself. Key handling is switched on for the scene first,
             // so that the back key pressed next is what brings up the confirmation, with its yes
             // button where the yes-no dialog has it.
             scene->SetKeyEnable(true, nullptr, nullptr);
             tour.PressBack();
             tour.Frames(1);
             ExpectDimmedBeside(tour);
             tour.Expect({InPanel(tour, kSmallPanel, 290, 60), Probe::kColour, kButton, "the yes button"});
         },
         {}});

    steps.push_back(
        {"review-request",
         [](Tour& tour) {
             tour.PlainScene("리뷰 부탁");
             auto* review = new ReviewPopupLayer;
             review->Init();
             Open(review);
             tour.Frames(2);
             ExpectDimmedBeside(tour);
             tour.Expect({InPanel(tour, kSmallPanel, 40, 170), Probe::kColour, kTextPanel, "the text panel"});
         },
         {}});

    steps.push_back(
        {"scroll-view",
         [](Tour& tour) {
             BaseScene* scene = tour.PlainScene("스크롤");
             const engine::Size view_size(400, 600);
             const engine::Size row_size(400, 110);
             auto* view = new ScrollView;
             view->initWithViewSize(view_size, nullptr);
             view->setDirection(kScrollViewDirectionVertical);
             constexpr int kRows = 14;
             // Fourteen rows of 110 make 1540, which is 940 more than the view's 600, so there is
             // enough content to scroll and for a bar to be of use.
             view->setContentSize(engine::Size(row_size.width, row_size.height * kRows));
             for (int i = 0; i < kRows; ++i) {
                 engine::Node* row = Row(i, row_size, "줄");
                 // Heights count upwards, so the order is turned round to read from the top: row 0
                 // sits at 110 * 13 = 1430 and row 13 at 0.
                 row->setPosition(engine::Point(0, row_size.height * (kRows - 1 - i)));
                 view->addChild(row);
             }
             view->setScrollbar(true);
             view->updateInset();
             // Starts the list at its top, since the lowest container offset brings the upper end
             // of the content into view. The limit depends on the content size, so it is read
             // after that is set.
             view->setContentOffset(engine::Point(0, view->minContainerOffset().y), false);
             // The view now covers x 120 to 520 and y 260 to 860. The clipping probes below at
             // heights 200 and 900 lie just outside it, the one at 500 inside.
             view->setPosition(engine::Point(120, 260));
             scene->addChild(view);
             view->release();
             tour.Frames(1);
             // Halfway through a drag: the bar shows.
             tour.TouchBegan(engine::Point(320, 400));
             // Ten moves of 30 take the finger from 400 to 700, still within the view. No
             // TouchEnded follows, so the drag is still under way when the bar is looked at.
             for (int i = 1; i <= 10; ++i) tour.TouchMoved(engine::Point(320, 400 + 30 * i));
             tour.Frames(2);
             VeltoScrollbar* bar = view->getScrollbar();
             if (bar) {
                 // The bar's position is taken in the view's own space, so half its thickness and
                 // half its length are added before the conversion to a window point.
                 const engine::Point middle = view->convertToWorldSpace(
                     bar->getPosition() + engine::Point(bar->GetThickness() / 2, bar->GetLength() / 2));
                 tour.Expect({middle, Probe::kColour, engine::Color3B(200, 200, 200), "the scroll bar"});
             } else {
                 // Puts a missing bar among the expectations, where leaving the branch out would
                 // let the step go by without checking it.
                 tour.Expect({engine::Point(-1, -1), Probe::kColour, engine::Color3B(0, 255, 0),
                              "a scroll bar (there is none)"});
             }
             tour.Expect({engine::Point(300, 500), Probe::kLit, {}, "the rows"});
             // Clipped: nothing of the rows beyond the view.
             tour.Expect({engine::Point(320, 200), Probe::kScene, {}, "the scene under the view"});
             tour.Expect({engine::Point(320, 900), Probe::kScene, {}, "the scene over the view"});
         },
         {}});

    steps.push_back(
        {"paged-table",
         [](Tour& tour) {
             BaseScene* scene = tour.PlainScene("페이지 넘기기");
             auto* pages = new PagesLayer;
             pages->init();
             scene->addChild(pages);
             pages->release();
             tour.Frames(1);
             // One page on: a drag of more than half a page.
             const float y = 380 + PagesLayer::kPage.height / 2;
             tour.TouchBegan(engine::Point(500, y));
             // The finger goes from 500 to 200, that is 300 against a half page of 240, enough to
             // turn one page but not two. The release is at the last point reached.
             for (int i = 1; i <= 10; ++i) tour.TouchMoved(engine::Point(500 - 30 * i, y));
             tour.TouchEnded(engine::Point(200, y));
             // Gives the table time to settle on the page after the release, before the dots and
             // the page are looked at.
             tour.Seconds(0.4);
             const float centre = tour.WinSize().width / 2;
             // Dots at centre + 40 i - 100: the second one is selected.
             tour.Expect({engine::Point(centre - 100, PagesLayer::kDotsY), Probe::kColour, kDot, "dot 1"});
             tour.Expect({engine::Point(centre - 60, PagesLayer::kDotsY), Probe::kColour, kSelectedDot,
                          "dot 2, selected"});
             // Forty inside the page's left edge, which is at centre - 240, and 20 above its lower
             // edge, clear of the label in the middle. Page 2 is index 1, hence the second row
             // colour without its alpha.
             tour.Expect({engine::Point(centre - 200, 400), Probe::kColour,
                          engine::Color3B(kRowColours[1].r, kRowColours[1].g, kRowColours[1].b), "page 2"});
             tour.Expect({engine::Point(30, 500), Probe::kScene, {}, "the scene beside the pages"});
         },
         {}});

    steps.push_back(
        {"banner",
         [](Tour& tour) {
             tour.PlainScene("업적 알림");
             VeltoNotificator::SharedNotificator()->AddNotification("수집가", "단서를 처음 모았어요",
                                                                    "acvm_noti_01_01.png", -1, true, true);
             // Lets the banner come in before it is looked at. Its probes are measured down from
             // the window's top: 20 and 90 fall on it, 160 lies below it.
             tour.Seconds(0.8);
             const float top = tour.WinSize().height;
             tour.Expect({engine::Point(600, top - 90), Probe::kColour, kBanner, "the banner"});
             tour.Expect({engine::Point(60, top - 20), Probe::kColour, engine::Color3B(192, 80, 77),
                          "the banner's icon"});
             tour.Expect({engine::Point(320, top - 160), Probe::kScene, {}, "the scene under the banner"});
         },
         {}});

    return steps;
}

}  // namespace tour
