#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"

namespace engine {

// A decoded image and, once the renderer has uploaded it, its GL texture.
// The size in points is the size in pixels divided by the content scale
// factor in force when the texture was made.
class Texture2D : public Ref {
public:
    Texture2D(std::shared_ptr<const Image> image, float contentScale, std::string key)
        : image_(std::move(image)), contentScale_(contentScale > 0 ? contentScale : 1), key_(std::move(key)) {}
    // A texture with no pixels of its own (a render target), filled on the
    // GPU; GL keeps its rows bottom first.
    Texture2D(int pixelsWide, int pixelsHigh, float contentScale, std::string key = {})
        : contentScale_(contentScale > 0 ? contentScale : 1), key_(std::move(key)), width_(pixelsWide),
          height_(pixelsHigh), flippedY_(true) {}
    ~Texture2D() override {
        if (glName_ && glDeleter()) glDeleter()(glName_);
    }

    static Texture2D* create(std::shared_ptr<const Image> image, float contentScale, std::string key = {}) {
        auto* t = new Texture2D(std::move(image), contentScale, std::move(key));
        t->autorelease();
        return t;
    }

    int pixelsWide() const { return image_ ? image_->width : width_; }
    int pixelsHigh() const { return image_ ? image_->height : height_; }
    Size contentSize() const { return Size(pixelsWide() / contentScale_, pixelsHigh() / contentScale_); }
    float contentScale() const { return contentScale_; }
    const Image* image() const { return image_.get(); }
    std::shared_ptr<const Image> sharedImage() const { return image_; }
    // The texture cache's key (the file name), empty for made textures.
    const std::string& key() const { return key_; }

    // Rows stored bottom first (render targets): v runs the other way.
    bool isFlippedY() const { return flippedY_; }

    // The renderer's GL texture; 0 until uploaded.
    unsigned int glName() const { return glName_; }
    void setGlName(unsigned int name) { glName_ = name; }
    // Called with the GL name when a texture that has one goes; the renderer
    // sets it while a GL context exists.
    static std::function<void(unsigned int)>& glDeleter() {
        static std::function<void(unsigned int)> deleter;
        return deleter;
    }

private:
    std::shared_ptr<const Image> image_;
    float contentScale_;
    std::string key_;
    unsigned int glName_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool flippedY_ = false;
};

}  // namespace engine
