#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

// What one intro shot is made of, as data: its pictures and where they
// stand, its captions and the timeline of each moving node. IntroShot plays
// any such table; the nine tables are in intro_shots.
//
// Every length is in design pixels and every duration in display frames.
namespace intro {

// One coordinate: window × the window's side (w or h) + picture × the
// intro picture's height P + own × the node's own side (unscaled) + offset
// ÷ the content scale factor.
struct Axis {
    float window = 0;
    float picture = 0;
    float own = 0;
    float offset = 0;
};

// The window's middle.
inline Axis Middle(float offset = 0) {
    return {0.5f, 0, 0, offset};
}
// x: the node's left edge on the window's left edge, moved by offset.
inline Axis FromLeft(float offset = 0) {
    return {0, 0, 0.5f, offset};
}
// x: the node's right edge on the window's right edge, moved by offset.
inline Axis FromRight(float offset = 0) {
    return {1, 0, -0.5f, offset};
}
// y: the node's bottom edge on the intro picture's bottom edge; own_factor
// is the node's scale when it stands scaled.
inline Axis OnPictureBottom(float offset = 0, float own_factor = 1) {
    return {0.5f, -0.5f, 0.5f * own_factor, offset};
}
// y: the intro picture's bottom edge, for a node anchored at its foot.
inline Axis PictureBottom(float offset = 0) {
    return {0.5f, -0.5f, 0, offset};
}
// y: the intro picture's top edge.
inline Axis PictureTop(float offset = 0) {
    return {0.5f, 0.5f, 0, offset};
}

enum class Source {
    kFrame,  // an atlas frame of the intro atlases
    kFile,   // a picture file
    kPaper,  // a falling paper made from an atlas frame
};

// The numbers of IntroPaper::SetParameter.
struct PaperMotion {
    Axis start_x;
    Axis start_y;
    Axis end_y;
    float velocity_x = 0;
    float velocity_y = 0;
    float acc_x = 0;
    float acc_y = 0;
    float acc_opacity = 0;
};

struct Picture {
    const char* field = nullptr;  // the shot's name for it
    Source source = Source::kFrame;
    const char* image = nullptr;
    engine::Point anchor{0.5f, 0.5f};
    Axis x = Middle();
    Axis y = Middle();
    float scale = 1;
    std::uint8_t opacity = 255;
    // Placed where this other picture of the shot stands (x and y unused).
    const char* place_of = nullptr;
    PaperMotion paper;

    Picture At(const Axis& new_x, const Axis& new_y) const {
        Picture p = *this;
        p.x = new_x;
        p.y = new_y;
        return p;
    }
    Picture Anchored(float ax, float ay) const {
        Picture p = *this;
        p.anchor = engine::Point(ax, ay);
        return p;
    }
    Picture Scaled(float s) const {
        Picture p = *this;
        p.scale = s;
        return p;
    }
    // Starts invisible.
    Picture Hidden() const {
        Picture p = *this;
        p.opacity = 0;
        return p;
    }
    Picture AtPlaceOf(const char* other) const {
        Picture p = *this;
        p.place_of = other;
        return p;
    }
    Picture Falling(const PaperMotion& motion) const {
        Picture p = *this;
        p.paper = motion;
        return p;
    }
};

inline Picture Frame(const char* field, const char* image) {
    Picture p;
    p.field = field;
    p.image = image;
    return p;
}
inline Picture File(const char* field, const char* image) {
    Picture p = Frame(field, image);
    p.source = Source::kFile;
    return p;
}
inline Picture Paper(const char* field, const char* image) {
    Picture p = Frame(field, image);
    p.source = Source::kPaper;
    return p;
}

// A caption: the locale key (no group), invisible for `wait` frames, fading
// in, shown for `hold` frames, fading out.
struct Caption {
    const char* key = nullptr;
    float wait = 0;
    float hold = 0;
};

// One step of a timeline: over `frames`, side by side, each change that is
// set; a step with none is a delay.
struct Step {
    int frames = 0;
    bool scales = false;
    float scale_x = 1;
    float scale_y = 1;
    bool moves = false;
    engine::Point move;
    // The move is divided by the content scale factor.
    bool move_scaled = true;
    bool fades = false;
    std::uint8_t opacity = 0;
};

// Changes run side by side; both sides must last as long.
inline Step operator+(Step a, const Step& b) {
    if (b.scales) {
        a.scales = true;
        a.scale_x = b.scale_x;
        a.scale_y = b.scale_y;
    }
    if (b.moves) {
        a.moves = true;
        a.move = b.move;
        a.move_scaled = b.move_scaled;
    }
    if (b.fades) {
        a.fades = true;
        a.opacity = b.opacity;
    }
    return a;
}

inline Step Wait(int frames) {
    Step s;
    s.frames = frames;
    return s;
}
inline Step ScaleTo(int frames, float scale_x, float scale_y) {
    Step s = Wait(frames);
    s.scales = true;
    s.scale_x = scale_x;
    s.scale_y = scale_y;
    return s;
}
inline Step ScaleTo(int frames, float scale) {
    return ScaleTo(frames, scale, scale);
}
// A move divided by the content scale factor.
inline Step MoveBy(int frames, float dx, float dy) {
    Step s = Wait(frames);
    s.moves = true;
    s.move = engine::Point(dx, dy);
    return s;
}
// A move in design pixels as it stands.
inline Step MoveByPixels(int frames, float dx, float dy) {
    Step s = MoveBy(frames, dx, dy);
    s.move_scaled = false;
    return s;
}
inline Step FadeTo(int frames, std::uint8_t opacity) {
    Step s = Wait(frames);
    s.fades = true;
    s.opacity = opacity;
    return s;
}

// What one picture does, in order. A falling paper with no steps is set
// falling instead. The ending timeline's last step is the shot's end.
struct Timeline {
    const char* node = nullptr;
    std::vector<Step> steps;
    bool ends_shot = false;
};

struct Shot {
    int number = 0;
    // The source path its failed checks name.
    const char* source_path = nullptr;
    // Its layout stands on the intro picture, so it needs it.
    bool uses_picture = true;
    // Ending with no popup to tell is a failed check.
    bool checks_popup_at_end = false;
    std::vector<Picture> pictures;    // in drawing order
    std::vector<Caption> captions;    // label1, label2, ...
    std::vector<Timeline> timelines;  // in the order Run starts them; captions follow
};

}  // namespace intro
