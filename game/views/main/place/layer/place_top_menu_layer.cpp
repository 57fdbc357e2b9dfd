/*
 * Builds the menu button and the foldable icon strip at the top of the place screen, and answers
 * taps on them. The fold state and the "new" flags live in DataController, and FoldButtons turns
 * them into positions, visibility and badges, so a layer that comes back on screen or hears the
 * fold notification just runs it again. Taps on the bag, note, collection and fold icons first ask
 * the tutorial through HandleInput, and a refused tap changes nothing. PutBaseUI has to run before
 * FoldButtons has any icons to arrange.
 */
#include "views/main/place/layer/place_top_menu_layer.h"

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/static/tutorial_static.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/engine_scene_util.h"
#include "utils/velto_menu.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/collection_popup/popup_collection_layer.h"
#include "views/popup/menu_popup/layer/popup_menu_layer.h"

namespace {

// Adding and removing the observer must use the same name, or onExit would leave the layer
// registered.
const char* const kFoldNotification = "noti_fold_top_menu_layer";

// Keeps a clicked item off while its handler runs and turns it on again
// when the handler ends, early returns included, so a refused tap leaves
// the icon usable.
class ItemOffWhileHandling {
public:
    // A sender that is null or no menu item leaves item_ null, and both ends then do nothing.
    explicit ItemOffWhileHandling(engine::Ref* sender) : item_(dynamic_cast<engine::MenuItem*>(sender)) {
        if (item_) item_->setEnabled(false);
    }
    ~ItemOffWhileHandling() {
        if (item_) item_->setEnabled(true);
    }
    // A copy would turn the item on again when it went away, while the handler was still running.
    ItemOffWhileHandling(const ItemOffWhileHandling&) = delete;
    ItemOffWhileHandling& operator=(const ItemOffWhileHandling&) = delete;

private:
    // Holds a reference, so the item still exists for the destructor even if the handler took the
    // menu apart.
    engine::RefPtr<engine::MenuItem> item_;
};

// Accepts null because PutBaseUI clears the item pointers when no menu could be made.
void Show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

PlaceTopMenuLayer::PlaceTopMenuLayer() = default;
PlaceTopMenuLayer::~PlaceTopMenuLayer() = default;

bool PlaceTopMenuLayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    FoldButtons(DataController::SharedController()->is_fold());
    return true;
}

// Notifications posted while the layer was off screen were not heard, so the refresh here makes up
// for them.
void PlaceTopMenuLayer::onEnter() {
    PlaceLayer::onEnter();
    // The bag and the notebook take this layer off and put it back: the
    // state may have changed meanwhile.
    FoldButtons(DataController::SharedController()->is_fold());
    AddNotiHandler();
    setKeypadEnabled(true);
}

void PlaceTopMenuLayer::onExit() {
    setKeypadEnabled(false);
    RemoveNotiHandler();
    PlaceLayer::onExit();
}

// With a popup open the back key does nothing here; otherwise it leaves the place screen.
void PlaceTopMenuLayer::keyBackClicked() {
    if (PopupController::IsExistPopupOnScreen()) return;
    ReplaceToEpisodeChoiceScene();
}

// The game data is reset before the scenes change. The last release gives up the reference from
// new, leaving the scene to the director.
void PlaceTopMenuLayer::ReplaceToEpisodeChoiceScene() {
    auto* scene = new EpisodeChoiceScene;
    scene->init();
    scene->ResetGameData();
    engine::Director::shared().replaceScene(scene);
    scene->release();
}

// Puts the badge in the icon's top right corner, given that both are anchored in their middle:
// with an icon 100 wide at x 500 and a badge 30 wide, x is 500 + 35 = 535, and both right edges
// fall on 550. The icon must have its position already. The caller gets a reference that it has to
// release.
engine::MenuItem* PlaceTopMenuLayer::MakeBadge(engine::MenuItem* icon, engine::ObjectHandler callback) {
    engine::MenuItem* badge = MakeMenuItemSprite(kBadgeImage, this, callback);
    const engine::Size size = icon->getContentSize();
    const engine::Size own = badge->getContentSize();
    badge->setPosition(engine::Point(icon->getPositionX() + (size.width - own.width) / 2,
                                     icon->getPositionY() + (size.height - own.height) / 2));
    badge->setVisible(false);
    return badge;
}

// Starts from an empty layer, so calling it again replaces the old buttons. The badges come out
// hidden and the strip unfolded; FoldButtons must follow to apply the stored state.
void PlaceTopMenuLayer::PutBaseUI() {
    removeAllChildrenWithCleanup(true);
    const engine::Size win = engine::Director::shared().getWinSize();

    menu_button_ = MakeMenuItemSprite(kMenuButtonImage, this,
                                      engine::objectHandler(&PlaceTopMenuLayer::OnMenuButtonClicked));
    menu_button_->setAnchorPoint(engine::Point(0, 1));
    menu_button_->setPosition(engine::Point(kMenuButtonMargin, win.height - kMenuButtonMargin));
    menu_button_->setTag(kTagMenuButton);

    strip_background_ = MakeSprite(kStripImage);
    strip_background_->setAnchorPoint(engine::Point(0.5f, 1));
    const engine::Size strip = strip_background_->getContentSize();
    // The strip hangs from this point by the middle of its top edge, and the bag icon is centred
    // on it. The other icons are measured down from here in fractions of the strip's height, so
    // they keep their places on it if the image changes size.
    const engine::Point top(win.width - kStripInset * strip.width, win.height - kStripTop);
    strip_background_->setPosition(top);
    strip_background_->setTag(kTagStrip);

    const auto icon = [this](const char* image, engine::ObjectHandler callback, const engine::Point& at,
                             int tag) {
        engine::MenuItem* item = MakeMenuItemSprite(image, this, callback);
        item->setAnchorPoint(engine::Point(0.5f, 0.5f));
        item->setPosition(at);
        item->setTag(tag);
        return item;
    };
    icon_bag_ = icon(kBagImage, engine::objectHandler(&PlaceTopMenuLayer::OnBagClicked), top, kTagBag);
    icon_note_ = icon(kNoteImage, engine::objectHandler(&PlaceTopMenuLayer::OnNoteClicked),
                      engine::Point(top.x, top.y - kNoteDrop * strip.height), kTagNote);
    icon_collection_ = icon(kCollectionImage, engine::objectHandler(&PlaceTopMenuLayer::OnCollectionClicked),
                            engine::Point(top.x, top.y - kCollectionDrop * strip.height), kTagCollection);
    // The strip's lower end when it is open. For the folded place below, half of both heights is
    // the distance at which the icons would touch: a bag 80 high and a button 40 high give 60, and
    // kFoldedGap is added to that.
    unfolded_position_ = engine::Point(top.x, top.y - strip.height);
    icon_fold_button_ = icon(kFoldImage, engine::objectHandler(&PlaceTopMenuLayer::OnFoldButtonClicked),
                             unfolded_position_, kTagFold);
    // Folded, the button sits just under the bag.
    folded_position_ = engine::Point(
        top.x, top.y - (icon_bag_->getContentSize().height + icon_fold_button_->getContentSize().height) / 2 -
                   kFoldedGap);

    // A badge covers a corner of its icon and would take the tap there, so it gets the icon's own
    // callback.
    bag_badge_ = MakeBadge(icon_bag_, engine::objectHandler(&PlaceTopMenuLayer::OnBagClicked));
    note_badge_ = MakeBadge(icon_note_, engine::objectHandler(&PlaceTopMenuLayer::OnNoteClicked));
    collection_badge_ =
        MakeBadge(icon_collection_, engine::objectHandler(&PlaceTopMenuLayer::OnCollectionClicked));
    fold_badge_ =
        MakeMenuItemSprite(kBadgeImage, this, engine::objectHandler(&PlaceTopMenuLayer::OnFoldButtonClicked));
    // Anchored by its own top right corner, unlike the other badges, so PlaceFoldBadge needs only
    // the button's size.
    fold_badge_->setAnchorPoint(engine::Point(1, 1));
    fold_badge_->setVisible(false);
    PlaceFoldBadge();

    VeltoMenu* menu = VeltoMenu::create(
        kTouchPriority, {menu_button_, icon_fold_button_, icon_collection_, icon_bag_, icon_note_,
                         collection_badge_, bag_badge_, note_badge_, fold_badge_});
    // The menu holds the items now (or nothing does).
    for (engine::MenuItem* item : {menu_button_, icon_fold_button_, icon_collection_, icon_bag_, icon_note_,
                                   collection_badge_, bag_badge_, note_badge_, fold_badge_})
        item->release();
    // Added before the menu, so that the icons are drawn over the strip.
    addChild(strip_background_);
    if (!menu) {
        // The items were released above and nothing holds them now. Null pointers make
        // FoldButtons, PlaceFoldBadge and Show skip them.
        menu_button_ = icon_fold_button_ = icon_collection_ = icon_bag_ = icon_note_ = nullptr;
        collection_badge_ = bag_badge_ = note_badge_ = fold_badge_ = nullptr;
        return;
    }
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    menu->setPosition(engine::Point(0, 0));
    addChild(menu);
}

// The badge is not a child of the button and does not move with it, so this must run after each
// change of the button's position.
void PlaceTopMenuLayer::PlaceFoldBadge() {
    if (!fold_badge_ || !icon_fold_button_) return;
    const engine::Size size = icon_fold_button_->getContentSize();
    fold_badge_->setPosition(engine::Point(icon_fold_button_->getPositionX() + size.width / 2,
                                           icon_fold_button_->getPositionY() + size.height / 2));
}

// Saves the state first, even when there are no icons to arrange, then lays out the strip for it.
// The bag icon stays visible both ways. With only a new note, folding hides the note's badge and
// shows the one on the fold button; unfolding swaps them back.
void PlaceTopMenuLayer::FoldButtons(bool fold) {
    DataController* data = DataController::SharedController();
    data->set_is_fold(fold);
    if (!icon_fold_button_) return;
    icon_fold_button_->setPosition(fold ? folded_position_ : unfolded_position_);
    PlaceFoldBadge();
    // The strip is anchored at its top edge, so it shrinks up towards the bag.
    if (strip_background_) strip_background_->setScaleY(fold ? kFoldedStripScale : 1);
    Show(icon_note_, !fold);
    Show(icon_collection_, !fold);
    icon_fold_button_->setRotation(fold ? kFoldedRotation : 0);
    if (fold) {
        Show(collection_badge_, false);
        Show(note_badge_, false);
        // The folded strip tells of anything new behind it.
        Show(fold_badge_, data->is_new_note() || data->is_new_bag() || data->is_new_collection());
    } else {
        Show(fold_badge_, false);
        Show(note_badge_, data->is_new_note());
        Show(collection_badge_, data->is_new_collection());
    }
}

void PlaceTopMenuLayer::AddNotiHandler() {
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectHandler(&PlaceTopMenuLayer::OnFoldNoti), kFoldNotification);
}

void PlaceTopMenuLayer::RemoveNotiHandler() {
    engine::NotificationCenter::shared().removeObserver(this, kFoldNotification);
}

// The notification's object is ignored and the state read from DataController, so a sender has to
// set is_fold before posting.
void PlaceTopMenuLayer::OnFoldNoti(engine::Ref*) {
    FoldButtons(DataController::SharedController()->is_fold());
}

void PlaceTopMenuLayer::OnMenuButtonClicked(engine::Ref* sender) {
    // Keeps the layer alive until the handler returns, even if the work below takes it off the
    // scene. It is declared before the guard, so the item is turned on again before this reference
    // goes.
    engine::RefPtr<PlaceTopMenuLayer> keep(this);
    ItemOffWhileHandling off(sender);
    TutorialController* tutorial = TutorialController::SharedController();
    // A step that dims the screen keeps the player on it.
    if (tutorial->IsOnTutorial() && tutorial->tutorial_static()->block_type() != 0) return;
    auto* popup = new PopupMenuLayer;
    popup->InitWithDelegate(this);
    popup->OpenPopup(true, true);
    // Still uses the popup, so it has to come before the release.
    popup->set_controlled_by_back(true);
    popup->release();
}

// A tap the tutorial refuses leaves the flag and the badge as they were. An accepted one clears
// the flag before the note opens, so the FoldButtons call on the layer's return does not bring the
// badge back.
void PlaceTopMenuLayer::OnNoteClicked(engine::Ref* sender) {
    engine::RefPtr<PlaceTopMenuLayer> keep(this);
    ItemOffWhileHandling off(sender);
    if (!TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_NOTE)) return;
    DataController::SharedController()->set_is_new_note(false);
    Show(note_badge_, false);
    if (PlaceManager* manager = game_manager()) manager->OpenNote();
}

void PlaceTopMenuLayer::OnBagClicked(engine::Ref* sender) {
    engine::RefPtr<PlaceTopMenuLayer> keep(this);
    ItemOffWhileHandling off(sender);
    if (!TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_BAG)) return;
    DataController::SharedController()->set_is_new_bag(false);
    Show(bag_badge_, false);
    // The manager is null when the layer was set up without a scene; the flag is cleared all the
    // same.
    if (PlaceManager* manager = game_manager()) manager->OpenBag();
}

void PlaceTopMenuLayer::OnCollectionClicked(engine::Ref* sender) {
    engine::RefPtr<PlaceTopMenuLayer> keep(this);
    ItemOffWhileHandling off(sender);
    if (!TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_COLLECTION)) return;
    DataController::SharedController()->set_is_new_collection(false);
    Show(collection_badge_, false);
    // Logged after the tutorial gate, so refused taps are not counted.
    LogBtnCollection();
    auto* popup = new PopupCollectionLayer;
    popup->InitWithDelegate(this);
    popup->OpenPopup(true, true);
    popup->release();
}

void PlaceTopMenuLayer::OnFoldButtonClicked(engine::Ref* sender) {
    engine::RefPtr<PlaceTopMenuLayer> keep(this);
    ItemOffWhileHandling off(sender);
    TutorialController* tutorial = TutorialController::SharedController();
    // Asked before the gate, which may end the step: a tap during a step
    // always opens the strip.
    const bool on_tutorial = tutorial->IsOnTutorial();
    if (!tutorial->HandleInput(kPM_TUTORIAL_INPUT_FOLD)) return;
    // Outside the tutorial the stored state is flipped: true becomes false and the strip opens,
    // and the next tap folds it again.
    FoldButtons(on_tutorial ? false : !DataController::SharedController()->is_fold());
}

void PlaceTopMenuLayer::LogBtnCollection() {
    AnalyticsBridge::Current().LogEvent(kCollectionEvent, {{"from", "play"}});
}

// Both popups opened here get this layer as their delegate, but their closing changes nothing on
// the strip.
void PlaceTopMenuLayer::PopupWillClosed(BasePopup*) {}
