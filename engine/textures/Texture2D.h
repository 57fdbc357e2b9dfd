#pragma once

#include <cstddef>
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
//
// A texture whose pixels can be had again (a source: its file, or the text
// a label rasterised) gives up its CPU copy once uploaded, unless asked to
// keep it; the source also brings the pixels back when the GL context is
// lost and everything must be uploaded again. A texture without a source
// keeps its pixels, its only copy.
class Texture2D : public Ref {
public:
    // Fills `out` with the texture's pixels again; false when it cannot.
    using Source = std::function<bool(Image& out)>;

    Texture2D(std::shared_ptr<const Image> image, float contentScale, std::string key, Source source = {});
    // A texture with no pixels of its own (a render target), filled on the
    // GPU; GL keeps its rows bottom first. After a context loss it comes
    // back blank, at its size.
    Texture2D(int pixelsWide, int pixelsHigh, float contentScale, std::string key = {});
    ~Texture2D() override;

    static Texture2D* create(std::shared_ptr<const Image> image, float contentScale, std::string key = {},
                             Source source = {}) {
        auto* t = new Texture2D(std::move(image), contentScale, std::move(key), std::move(source));
        t->autorelease();
        return t;
    }

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(width_ / contentScale_, height_ / contentScale_); }
    float contentScale() const { return contentScale_; }
    // The CPU copy of the pixels; null once given up after the upload.
    const Image* image() const { return image_.get(); }
    std::shared_ptr<const Image> sharedImage() const { return image_; }
    // The texture cache's key (the file name), empty for made textures.
    const std::string& key() const { return key_; }

    bool hasSource() const { return static_cast<bool>(source_); }
    // Keeps the CPU copy after the upload, for a reader of the pixels; a
    // copy already given up comes back from the source.
    void setKeepsPixels(bool keep);
    bool keepsPixels() const { return keepsPixels_; }
    // The CPU copy, brought back from the source when it was given up;
    // null when there is neither.
    const Image* loadPixels();

    // Rows stored bottom first (render targets): v runs the other way.
    bool isFlippedY() const { return flippedY_; }

    // The renderer's GL texture; 0 until uploaded.
    unsigned int glName() const { return glName_; }
    void setGlName(unsigned int name) { glName_ = name; }
    // The renderer has uploaded the pixels: the CPU copy goes when the
    // source can bring it back and nothing asked to keep it.
    void didUpload();

    // Bytes of the CPU copy and of the uploaded texture (4 a pixel).
    std::size_t pixelBytes() const { return image_ ? image_->rgba.size() : 0; }
    std::size_t uploadedBytes() const { return glName_ ? static_cast<std::size_t>(width_) * height_ * 4 : 0; }

    // Every texture alive, in or out of a cache (labels and render targets
    // too).
    struct Memory {
        std::size_t textures = 0;
        std::size_t pixelBytes = 0;
        std::size_t uploadedBytes = 0;
    };
    static Memory liveMemory();
    // The GL context that held every texture is gone: each forgets its GL
    // name (nothing to delete) and is uploaded again on its next draw.
    static void forgetAllGlNames();

    // Called with the GL name when a texture that has one goes; the renderer
    // sets it while a GL context exists.
    static std::function<void(unsigned int)>& glDeleter() {
        static std::function<void(unsigned int)> deleter;
        return deleter;
    }

private:
    std::shared_ptr<const Image> image_;
    Source source_;
    float contentScale_;
    std::string key_;
    unsigned int glName_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool flippedY_ = false;
    bool keepsPixels_ = false;
};

}  // namespace engine
