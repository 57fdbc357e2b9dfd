/*
 * Turns a string and its font settings into a sprite texture, taking sizes in points and
 * rasterising in pixels. The setters skip a value equal to the current one; otherwise they store
 * it and call updateTexture, which scales the style, lays the text out, rasterises it and gives
 * the sprite a texture and a rect in points. The fields must be in place before updateTexture
 * runs, since it reads them and takes no arguments.
 */
#include "engine/label/LabelTTF.h"

#include <memory>
#include <utility>

#include "engine/director/Director.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::init() { return initWithString("", "Helvetica", 12); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    // Stored directly rather than through the setters, so that six values cost one rasterisation
    // instead of one for each that changed.
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    updateTexture();
}

TextStyle LabelTTF::pixelStyle(float contentScale) const {
    TextStyle style;
    style.fontName = fontName_;
    // At a scale of 2, 12 points become 24 pixels. A zero dimension stays zero, so the layout
    // still sees that side as unset.
    style.fontSize = fontSize_ * contentScale;
    style.dimensions = dimensions_ * contentScale;
    style.hAlignment = hAlignment_;
    style.vAlignment = vAlignment_;
    return style;
}

Image LabelTTF::renderString(const std::string& text) const {
    return rasteriseLayout(layoutText(text, pixelStyle(Director::shared().getContentScaleFactor())));
}

void LabelTTF::updateTexture() {
    const float scale = Director::shared().getContentScaleFactor();
    const TextStyle style = pixelStyle(scale);
    const TextLayout layout = layoutText(text_, style);
    // Content size is in points, side by side. At scale 2 a text 150 pixels wide gives 75 points
    // when the width is unset; with a width of 100 it stays 100, whatever the text measures.
    const Size content(dimensions_.width > 0 ? dimensions_.width : layout.textSize.width / scale,
                       dimensions_.height > 0 ? dimensions_.height : layout.textSize.height / scale);
    Image image = rasteriseLayout(layout);
    if (image.empty()) {
        // Nothing to show, but the label keeps its size for layout.
        setTexture(nullptr);
    } else {
        // The text is the source: the pixels go once uploaded and are set
        // again from it when needed (a lost GL context).
        Texture2D::Source source = [text = text_, style](Image& out) {
            // Works on captured copies of the text and style, not on the label, so it can run
            // after the label has changed or gone.
            out = rasteriseLayout(layoutText(text, style));
            return !out.empty();
        };
        setTexture(Texture2D::create(std::make_shared<Image>(std::move(image)), scale, {}, std::move(source)));
    }
    setTextureRect(Rect(Point(), content));
}

}  // namespace engine
