#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class PuzzleSearchManager;

// One object of the find-the-object picture: a sprite of the puzzle's atlas
// that takes taps (priority 0, swallowing) while it can be touched, and
// shows the selection its manager's model holds. How it looks depends on
// the puzzle's key (see Look).
class PuzzleSearchEntity : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    // The door of the first search puzzle: closed, and swung open while the
    // object is selected; it hangs this far below the object's top.
    static constexpr float kDoorClosedRotation = -90;
    static constexpr float kDoorOpenRotation = -45;
    static constexpr float kDoorTopMargin = 5;

    // The looks, by the puzzle's key.
    enum class Look {
        kNone,         // any other key: no picture
        kTypeOne,      // "p_search_1": the same picture, and a door that swings
        kTypeTwo,      // "p_search_2": a picture and its "_on" picture
        kStartButton,  // "p_start_button_1" and "_2": a block with the object's picture on it
    };
    static Look LookOfKey(const char* key);

    PuzzleSearchEntity();
    ~PuzzleSearchEntity() override;

    // Sets the fields, starts as an empty sprite, turns by the rotation code
    // and shows the normal look. Always true.
    bool initByManager(PuzzleSearchManager* manager, const char* name, const char* image,
                       const engine::Rect& arrange, bool touchable, int degree);

    virtual PuzzleSearchManager* manager() const { return manager_; }
    virtual void set_manager(PuzzleSearchManager* manager) { manager_ = manager; }
    virtual const engine::Rect& arrange() const { return arrange_; }
    virtual void set_arrange(const engine::Rect& arrange) { arrange_ = arrange; }
    virtual bool touchable() const { return touchable_; }
    virtual void set_touchable(bool touchable) { touchable_ = touchable; }
    virtual engine::Sprite* sub_image() const { return sub_image_.get(); }
    virtual void set_sub_image(engine::Sprite* sprite) { sub_image_ = sprite; }

    // The frame of the look for the image, selected or not; empty for a key
    // without pictures.
    std::string GetFrameName(const char* image, bool touched) const;
    // The tap is over: the manager judges it.
    void HandleTouch();
    void SetToNormal();
    void SetToTouched();
    void SetToNormalForTypeOne();
    void SetToTouchedForTypeOne();
    void SetToNormalForTypeTwo();
    void SetToTouchedForTypeTwo();
    void SetToNormalForStartButton();
    void SetToTouchedForStartButton();
    void SetToNormalImage();
    void SetToTouchedImage();
    // Makes the extra sprite once (the failed check when the atlas the
    // object shows lacks its frame) and puts it on the object when it has no
    // parent yet.
    void AddSubImage(const std::string& frame_name);
    void LoadSubImage();
    void LoadSubImageForTypeOne();
    void LoadSubImageForStartButton();

    // Shows the selection; ignored when the object cannot be touched or
    // already shows that state.
    void set_selected(bool selected);
    bool selected() const { return selected_; }
    void set_degree(int degree);
    int degree() const { return degree_; }
    const std::string& object_name() const { return object_name_; }
    const std::string& object_image() const { return object_image_; }
    Look look() const { return look_; }

    void AddToTouchDelegate();
    void removeFromTouchDelegate();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void ShowFrame(const std::string& frame_name);
    const char* Key() const;

    PuzzleSearchManager* manager_ = nullptr;  // not retained: the manager outlives its objects' taps
    std::string object_name_;
    std::string object_image_;
    engine::Rect arrange_;
    bool touchable_ = false;
    engine::RefPtr<engine::Sprite> sub_image_;
    bool selected_ = false;
    int degree_ = 0;
    Look look_ = Look::kNone;
    std::string key_;
};
