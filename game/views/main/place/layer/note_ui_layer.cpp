/*
 * Builds the notebook page and swaps the note shown on its panel. Setup places the page head, the
 * panel and two overlapping sets of tabs, then opens a note by sending an unselected tab through
 * the same handler a tap uses. That handler turns the tab's tag into a note number, swaps the
 * tabs' looks and has the panel's picture and text rebuilt. The return button, the back key and a
 * touch on the text share one way out, which closes the page before the pending action runs.
 */
#include "views/main/place/layer/note_ui_layer.h"

#include <algorithm>

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_note.h"
#include "utils/engine_scene_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"
#include "views/main/place/entity/place_page_head.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/center_popup/localized_text.h"

namespace {

const char* const kTextFont = "Helvetica";
constexpr float kTextSize = 28;
// The tabs' columns: selected tabs stand further onto the panel.
constexpr float kSelectedTabInset = 58;
constexpr float kUnselectedTabInset = 16;
constexpr float kTabTop = 44;
constexpr float kTabGap = 18;
// The note's area on the panel.
constexpr float kTextLeft = 122;
constexpr float kTextRight = 50;
constexpr float kTextBottom = 78;
constexpr float kTextTop = 76;
constexpr float kPictureTextWidthCut = 172;
constexpr float kPictureTextHeightCut = 154;
constexpr int kSelectedLook = 1;
constexpr int kUnselectedLook = 2;

// Even tags are selected tabs, odd ones unselected: note 3 has tags 6 and 7.
bool IsSelectedTag(int tag) {
    return tag % 2 == 0;
}

}  // namespace

NoteUILayer::NoteUILayer() = default;

NoteUILayer::~NoteUILayer() {
    user_notes_.reset();
}

// The tabs and the panel must exist before a note can be opened, so the base UI comes first. With
// 4 notes the fourth opens, with 1 or 8 the first. Opening goes through the click handler, so the
// click sound plays as well.
bool NoteUILayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    UserEpisode* episode = game_manager() ? game_manager()->user_episode() : nullptr;
    set_user_notes(episode ? episode->GetNoteList() : nullptr);
    const int count = user_notes_ ? static_cast<int>(user_notes_->count()) : 0;
    if (count == 0) {
        ShowBookmarksUnactive(0);
    } else {
        // The newest of a few notes; past six the tabs cannot reach the
        // newest, and the first opens.
        const int note = count >= 2 && count <= kTabCount ? count : 1;
        OnBookmarkClicked(bookmark(note, false));
    }
    return true;
}

void NoteUILayer::onEnter() {
    PlaceLayer::onEnter();
    setKeypadEnabled(true);
    // Registered after the page's buttons, so it comes first among the
    // handlers of its priority.
    setTouchPriority(kTouchPriority);
    // The buttons behind must still get the touches this layer looks at first.
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void NoteUILayer::onExit() {
    setTouchEnabled(false);
    setKeypadEnabled(false);
    PlaceLayer::onExit();
}

void NoteUILayer::PutBaseUI() {
    const engine::Size win = engine::Director::shared().getWinSize();
    const place_page_head::Head head = place_page_head::Put(
        this, kTopImage, center_popup::LocalizedText("note"), this,
        engine::objectHandler(&NoteUILayer::OnReturnButtonClicked));
    return_button_ = head.return_button;
    const float top_height = head.top->getContentSize().height;

    panel_ = MakeSprite(kPanelImage);
    panel_->setAnchorPoint(engine::Point(0, 0.5f));
    // The left-middle anchor centres the panel in the height below the head: a 960 high window
    // with a 100 high head puts it at y 430.
    panel_->setPosition(engine::Point(0, (win.height - top_height) / 2));
    addChild(panel_, kPanelTag, kPanelTag);
    PutBookmark(panel_, panel_->getContentSize());
}

// Keeps one running point per column, which MakeBookmark moves down through its reference. Note 3
// fills slots 4 (tag 6, selected) and 5 (tag 7, unselected), the layout that bookmark() relies on.
void NoteUILayer::PutBookmark(engine::Node* panel, const engine::Size& size) {
    engine::Point selected(size.width - kSelectedTabInset, size.height - kTabTop);
    engine::Point unselected(size.width - kUnselectedTabInset, size.height - kTabTop);
    for (int note = 1; note <= kTabCount; ++note) {
        const int tag = kFirstTabTag * note;
        bookmarks_[2 * (note - 1)] =
            MakeBookmark(engine::formatString(kTabFormat, note, kSelectedLook).c_str(), selected, tag);
        bookmarks_[2 * (note - 1) + 1] = MakeBookmark(
            engine::formatString(kTabFormat, note, kUnselectedLook).c_str(), unselected, tag + 1);
    }
    // The six selected tabs, then the six unselected ones.
    engine::Menu* menu = engine::Menu::create();
    for (int look = 0; look < 2; ++look)
        for (int note = 0; note < kTabCount; ++note)
            if (engine::MenuItem* tab = bookmarks_[2 * note + look]) menu->addChild(tab);
    menu->setPosition(engine::Point(0, 0));
    panel->addChild(menu, kTabsTag, kTabsTag);
}

engine::MenuItem* NoteUILayer::MakeBookmark(const char* image, engine::Point& point, int tag) {
    engine::MenuItemImage* tab = engine::MenuItemImage::create(
        image, image, this, engine::objectHandler(&NoteUILayer::OnBookmarkClicked));
    // A tab without its image leaves its slot null and the running point where it was, so users of
    // the slots check for null.
    if (!tab) return nullptr;
    tab->setAnchorPoint(engine::Point(0, 1));
    tab->setTag(tag);
    // The point is the tab's top left corner. With tabs 80 high, the second one's top lies 98
    // below the first's.
    if (tag != kFirstTabTag && tag != kFirstTabTag + 1) point.y -= tab->getContentSize().height + kTabGap;
    tab->setPosition(point);
    return tab;
}

engine::MenuItem* NoteUILayer::bookmark(int note, bool selected) const {
    if (note < 1 || note > kTabCount) return nullptr;
    // Note 2 unselected is slot 3, note 2 selected is slot 2.
    return bookmarks_[2 * (note - 1) + (selected ? 0 : 1)];
}

void NoteUILayer::ShowBookmarksUnactive(int count) {
    // Both looks are hidden, which also takes away the selected tab of the note that was open.
    for (engine::MenuItem* tab : bookmarks_)
        if (tab) tab->setVisible(false);
    for (int note = 1; note <= std::min(count, kTabCount); ++note)
        if (engine::MenuItem* tab = bookmark(note, false)) tab->setVisible(true);
}

void NoteUILayer::OnBookmarkClicked(engine::Ref* sender) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    auto* tab = dynamic_cast<engine::MenuItem*>(sender);
    if (!tab || IsSelectedTag(tab->getTag())) return;
    // Integer division drops the look: tags 6 and 7 both give note 3.
    const int note = tab->getTag() / 2;
    // This brings back the unselected tab of the note left behind, so it must run before the
    // tapped tab is hidden and its selected twin shown.
    ShowBookmarksUnactive(user_notes_ ? static_cast<int>(user_notes_->count()) : 0);
    tab->setVisible(false);
    if (engine::MenuItem* chosen = bookmark(note, true)) chosen->setVisible(true);
    OpenBookmark(note - 1);
}

void NoteUILayer::OpenBookmark(int index) {
    if (!panel_) return;
    panel_->removeChildByTag(kPictureTag, true);
    panel_->removeChildByTag(kTextTag, true);
    // The panel held these nodes, so the pointers must not outlive the removal. A null label also
    // tells onTouchBegan that no text is open.
    picture_ = nullptr;
    text_label_ = nullptr;
    if (index < 0 || !user_notes_ || static_cast<std::size_t>(index) >= user_notes_->count()) return;
    auto* note = engine::as<UserNote>(user_notes_->objectAtIndex(static_cast<std::size_t>(index)));
    if (!note) return;
    const engine::Size size = panel_->getContentSize();
    const char* image = note->GetImageName();
    const char* text = note->GetText();
    // On a 600 by 800 panel this is 428 by 646. A picture 300 high leaves the same width and 346
    // of the height; the clamp to zero covers a picture taller than the room.
    engine::Size area(std::max(0.0f, size.width - kTextLeft - kTextRight),
                      std::max(0.0f, size.height - kTextTop - kTextBottom));
    if (image && *image) {
        picture_ = MakeSprite(image);
        picture_->setAnchorPoint(engine::Point(0.5f, 1));
        picture_->setPosition(
            engine::Point((size.width - kPictureTextWidthCut) / 2 + kTextLeft, size.height - kTextTop));
        panel_->addChild(picture_, kPictureTag, kPictureTag);
        // The text takes what the picture leaves.
        area = engine::Size(
            std::max(0.0f, size.width - kPictureTextWidthCut),
            std::max(0.0f, size.height - kPictureTextHeightCut - picture_->getContentSize().height));
    }
    text_label_ = engine::LabelTTF::create(text ? text : "", kTextFont, kTextSize, area,
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text_label_->setColor(engine::Color3B(0, 0, 0));
    text_label_->setAnchorPoint(engine::Point(0, 0));
    text_label_->setPosition(engine::Point(kTextLeft, kTextBottom));
    panel_->addChild(text_label_, kTextTag, kTextTag);
}

bool NoteUILayer::onTouchBegan(engine::Touch* touch) {
    // Only read members before this call: closing may take the page off the screen.
    if (text_label_ && TouchUtil::isTouchForMe(text_label_, touch)) OnReturnButtonClicked(nullptr);
    // The touch goes on to the handlers behind.
    return false;
}

void NoteUILayer::keyBackClicked() {
    OnReturnButtonClicked(nullptr);
}

void NoteUILayer::OnReturnButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    // Closing the note may drop the last reference to the page, while this method is still
    // running.
    engine::RefPtr<NoteUILayer> keep(this);
    PlaceManager* manager = game_manager();
    if (!manager) return;
    engine::RefPtr<PlaceManager> hold(manager);
    // The action is held here and the field cleared before anything else runs, so a second call
    // cannot start it twice.
    engine::RefPtr<UserAction> next(next_action_);
    next_action_ = nullptr;
    // The page goes first: what the pending action opens (another note,
    // the bag) finds the menus back and no notebook in its slot.
    manager->CloseNote();
    if (next) manager->HandleAction(next.get());
}
