/*
 * Manages a texture's CPU pixels and GL name through upload, context loss and destruction. Both
 * constructors enter the texture in a shared set and the destructor takes it out; liveMemory and
 * forgetAllGlNames walk that set to reach every texture. didUpload may drop the pixels, and
 * loadPixels fetches them again from the source.
 */
#include "engine/textures/Texture2D.h"

#include <unordered_set>
#include <utility>

#include "engine/platform/Platform.h"

namespace engine {

namespace {

// Main thread only, like every texture. Never destroyed: textures may go
// during static destruction.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* live = new std::unordered_set<Texture2D*>;
    return *live;
}

}  // namespace

// A content scale that is not positive counts as 1, so contentSize never divides by zero.
Texture2D::Texture2D(std::shared_ptr<const Image> image, float contentScale, std::string key, Source source)
    : image_(std::move(image)), source_(std::move(source)), contentScale_(contentScale > 0 ? contentScale : 1),
      key_(std::move(key)) {
    if (image_) {
        width_ = image_->width;
        height_ = image_->height;
    }
    liveTextures().insert(this);
}

Texture2D::Texture2D(int pixelsWide, int pixelsHigh, float contentScale, std::string key)
    : contentScale_(contentScale > 0 ? contentScale : 1), key_(std::move(key)), width_(pixelsWide),
      height_(pixelsHigh), flippedY_(true) {
    liveTextures().insert(this);
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    // After forgetAllGlNames the name is 0, so a name from a lost context is never passed to the
    // deleter.
    if (glName_ && glDeleter()) glDeleter()(glName_);
}

void Texture2D::setKeepsPixels(bool keep) {
    keepsPixels_ = keep;
    if (keep) loadPixels();
}

const Image* Texture2D::loadPixels() {
    if (image_ || !source_) return image_.get();
    auto image = std::make_shared<Image>();
    // The size was fixed at construction and contentSize and uploadedBytes depend on it, so pixels
    // of another size are refused.
    if (!source_(*image) || image->width != width_ || image->height != height_) {
        log("texture %s: its pixels cannot be had again", key_.empty() ? "(made)" : key_.c_str());
        return nullptr;
    }
    image_ = std::move(image);
    return image_.get();
}

void Texture2D::didUpload() {
    if (source_ && !keepsPixels_) image_.reset();
}

Texture2D::Memory Texture2D::liveMemory() {
    Memory m;
    for (const Texture2D* t : liveTextures()) {
        ++m.textures;
        m.pixelBytes += t->pixelBytes();
        m.uploadedBytes += t->uploadedBytes();
    }
    return m;
}

void Texture2D::forgetAllGlNames() {
    for (Texture2D* t : liveTextures()) t->glName_ = 0;
}

}  // namespace engine
