/*
 * Plays one intro shot from its table. InitWithPopup builds the sprites, labels and actions into
 * vectors with the same indexes as the table's lists, ArrangeView places the sprites on the first
 * entry, and Run starts the actions. Timelines find their picture by its field name. The timeline
 * marked ends_shot finishes with EndCallBack, which gives the shot's number to the popup.
 */
#include "views/popup/intro/entity/intro_shot.h"

#include <cstring>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "utils/assert_util.h"
#include "utils/sprite_button.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/intro/entity/intro_paper.h"
#include "views/popup/intro/layer/intro_popup.h"

namespace {

constexpr int kPictureZOrder = 0;

// Null matches nothing, not even another null, so a picture without place_of finds no other
// picture to stand on.
bool SameName(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

// With a window of 640, a picture of 400 and a node of 200, OnPictureBottom gives 320 - 200 + 100
// = 220: the node's middle, which puts its foot at 120, the picture's bottom edge.
float Evaluate(const intro::Axis& axis, float window, float picture, float own) {
    const float scale = engine::Director::shared().getContentScaleFactor();
    return axis.window * window + axis.picture * picture + axis.own * own + axis.offset / scale;
}

}  // namespace

IntroShot::IntroShot(const intro::Shot& shot) : shot_(shot) {}

IntroShot::~IntroShot() = default;

bool IntroShot::InitWithPopup(IntroPopup* popup) {
    // The base keeps the popup, which LoadView needs to hang the captions. A failure is only
    // reported and the set-up goes on.
    if (!BaseIntroScene::InitWithPopup(popup)) PM_FAILED_CHECK(shot_.source_path);
    LoadView();
    LoadAction();
    return true;
}

engine::Sprite* IntroShot::MakePicture(const intro::Picture& picture) const {
    if (picture.source == intro::Source::kPaper) {
        auto* paper = new IntroPaper;
        paper->InitWithFrameName(picture.image);
        // The caller gets no reference of its own; LoadView keeps the paper by adding it as a
        // child and to pictures_.
        paper->autorelease();
        return paper;
    }
    engine::Sprite* sprite = picture.source == intro::Source::kFile
                                 ? engine::Sprite::create(picture.image)
                                 : engine::Sprite::createWithSpriteFrameName(picture.image);
    // A missing picture shows nothing where it would be; the layout and the
    // actions still have their node.
    return sprite ? sprite : engine::Sprite::create();
}

void IntroShot::LoadView() {
    pictures_.clear();
    for (const intro::Picture& picture : shot_.pictures) {
        engine::Sprite* sprite = MakePicture(picture);
        // All pictures share one z order, so the order of adding decides which one covers another.
        addChild(sprite, kPictureZOrder);
        pictures_.emplace_back(sprite);
    }
    captions_.clear();
    for (const intro::Caption& caption : shot_.captions)
        captions_.emplace_back(MakeIntroLabel(center_popup::LocalizedText(caption.key)));
}

// Changes of one step run side by side over the same time: a fade plus a move of 210 frames
// becomes one Spawn of 210 frames. A single change is returned without a Spawn around it.
engine::FiniteTimeAction* IntroShot::MakeStepAction(const intro::Step& step) const {
    const float seconds = Seconds(static_cast<float>(step.frames));
    std::vector<engine::FiniteTimeAction*> changes;
    if (step.scales) changes.push_back(engine::ScaleTo::create(seconds, step.scale_x, step.scale_y));
    if (step.moves) {
        // At scale 2 a scaled move of (120, 60) becomes (60, 30); an unscaled one is divided by 1.
        const float scale = step.move_scaled ? engine::Director::shared().getContentScaleFactor() : 1;
        changes.push_back(engine::MoveBy::create(seconds, step.move / scale));
    }
    if (step.fades) changes.push_back(engine::FadeTo::create(seconds, step.opacity));
    if (changes.empty()) return engine::DelayTime::create(seconds);
    if (changes.size() == 1) return changes.front();
    auto* spawn = new engine::Spawn;
    if (!spawn->initWithActions(changes)) {
        spawn->release();
        return nullptr;
    }
    spawn->autorelease();
    return spawn;
}

engine::FiniteTimeAction* IntroShot::MakeTimelineAction(const intro::Timeline& timeline) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const intro::Step& step : timeline.steps) steps.push_back(MakeStepAction(step));
    // Added after the table's steps, so the shot ends only when the whole timeline has run.
    if (timeline.ends_shot)
        steps.push_back(engine::CallFunc::create(this, engine::voidHandler(&IntroShot::EndCallBack)));
    // A falling paper has no steps and gets null here. LoadAction still stores it, which keeps the
    // later actions at their timelines' indexes.
    if (steps.empty()) return nullptr;
    auto* sequence = new engine::Sequence;
    if (!sequence->initWithActions(steps)) {
        sequence->release();
        return nullptr;
    }
    sequence->autorelease();
    // IsPlaying looks for this tag on the ending node.
    if (timeline.ends_shot) sequence->setTag(kEndingActionTag);
    return sequence;
}

void IntroShot::LoadAction() {
    actions_.clear();
    for (const intro::Timeline& timeline : shot_.timelines)
        actions_.emplace_back(MakeTimelineAction(timeline));
    caption_actions_.clear();
    for (const intro::Caption& caption : shot_.captions)
        caption_actions_.emplace_back(MakeLabelAction(caption.wait, caption.hold));
}

// Bounded by both lists, so before LoadView the answer is null. If two pictures share a field, the
// first one wins.
engine::Sprite* IntroShot::picture(const char* field) const {
    for (std::size_t i = 0; i < shot_.pictures.size() && i < pictures_.size(); ++i)
        if (SameName(shot_.pictures[i].field, field)) return pictures_[i].get();
    return nullptr;
}

engine::LabelTTF* IntroShot::caption(std::size_t index) const {
    return index < captions_.size() ? captions_[index].get() : nullptr;
}

engine::FiniteTimeAction* IntroShot::action(const char* node) const {
    for (std::size_t i = 0; i < shot_.timelines.size() && i < actions_.size(); ++i)
        if (SameName(shot_.timelines[i].node, node)) return actions_[i].get();
    return nullptr;
}

engine::FiniteTimeAction* IntroShot::caption_action(std::size_t index) const {
    return index < caption_actions_.size() ? caption_actions_[index].get() : nullptr;
}

engine::Node* IntroShot::EndingNode() const {
    for (const intro::Timeline& timeline : shot_.timelines)
        if (timeline.ends_shot) return picture(timeline.node);
    return nullptr;
}

void IntroShot::ArrangeView() {
    // Without the background the height stays 0, and both picture edges then fall on the window's
    // middle.
    float picture_height = 0;
    if (shot_.uses_picture) {
        SpriteButton* bg = parent() ? parent()->bg() : nullptr;
        if (!bg)
            ReportFailedCheck(shot_.source_path, "ArrangeView", __LINE__);
        else
            picture_height = bg->getContentSize().height;
    }
    const engine::Size win = engine::Director::shared().getWinSize();
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const intro::Picture& layout = shot_.pictures[i];
        engine::Sprite* sprite = pictures_[i].get();
        // The unscaled size, so a layout for a scaled node has to bring the scale in through its
        // own factor, as OnPictureBottom does with own_factor.
        const engine::Size own = sprite->getContentSize();
        sprite->setAnchorPoint(layout.anchor);
        sprite->setScale(layout.scale);
        sprite->setOpacity(layout.opacity);
        if (layout.source == intro::Source::kPaper) {
            const intro::PaperMotion& m = layout.paper;
            const engine::Point start(Evaluate(m.start_x, win.width, picture_height, own.width),
                                      Evaluate(m.start_y, win.height, picture_height, own.height));
            // The cast relies on MakePicture having built an IntroPaper for this same source.
            // SetParameter also sets the position, so x and y of the layout are not used.
            static_cast<IntroPaper*>(sprite)->SetParameter(
                start, Evaluate(m.end_y, win.height, picture_height, own.height), m.velocity_x, m.velocity_y,
                m.acc_x, m.acc_y, m.acc_opacity);
            continue;
        }
        // A picture with place_of is placed here too, then moved by the second pass. That pass is
        // separate because the other picture may come later in the list, as "minho" does after
        // "new_minho" in shot 9.
        sprite->setPosition(engine::Point(Evaluate(layout.x, win.width, picture_height, own.width),
                                          Evaluate(layout.y, win.height, picture_height, own.height)));
    }
    // Pictures placed where another one stands, once all others are placed.
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (engine::Sprite* other = picture(shot_.pictures[i].place_of))
            pictures_[i]->setPosition(other->getPosition());
    for (auto& caption : captions_) caption->setOpacity(0);
}

void IntroShot::Run() {
    setVisible(true);
    for (std::size_t i = 0; i < shot_.timelines.size(); ++i) {
        engine::Sprite* node = picture(shot_.timelines[i].node);
        if (!node) continue;
        // No steps means there is no sequence to run: a paper starts its own fall, and another
        // kind of sprite stays as it was arranged.
        if (shot_.timelines[i].steps.empty()) {
            if (auto* paper = dynamic_cast<IntroPaper*>(node)) paper->Run();
            continue;
        }
        if (!actions_[i]) continue;
        // Clears what an earlier Run left on the node, so two runs never drive it together.
        node->stopAllActions();
        node->runAction(actions_[i].get());
    }
    for (std::size_t i = 0; i < captions_.size() && i < caption_actions_.size(); ++i) {
        if (!caption_actions_[i]) continue;
        captions_[i]->stopAllActions();
        // Runs on the label itself, which hangs on the popup's bar, so the shot's own visibility
        // does not affect it.
        captions_[i]->runAction(caption_actions_[i].get());
    }
}

void IntroShot::EndCallBack() {
    // The popup releases and takes off an ended shot, and the last one
    // closes the popup, from inside this call.
    retain();
    // Gives the extra reference back later, not at once, so the shot is still there for setVisible
    // below.
    autorelease();
    if (IntroPopup* popup = parent())
        popup->OnSceneEnd(shot_.number);
    else if (shot_.checks_popup_at_end)
        ReportFailedCheck(shot_.source_path, "EndCallBack", __LINE__);
    setVisible(false);
}

// The tagged sequence leaves the node when it finishes or is stopped, so finding it means the end
// is still to come. A shot without an ending node is never playing.
bool IntroShot::IsPlaying() const {
    engine::Node* node = EndingNode();
    return node && node->getActionByTag(kEndingActionTag) != nullptr;
}
