#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A sprite showing a text set in a TTF font. Font size and dimensions are
// in points; the texture is rasterised at the content scale factor in force
// when the text last changed. Every change of text or setting rasterises a
// new texture; the colour tints it like any sprite. Once uploaded the
// texture gives up its pixels; the label's text brings them back.
class LabelTTF : public Sprite {
public:
    // Autoreleased.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // Dimensions of zero on a side take the text's own extent there.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                        TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Any text rendered with this label's font, size, dimensions and
    // alignments at the current content scale factor: the pixels the label
    // itself would show for that text.
    Image renderString(const std::string& text) const;

private:
    TextStyle pixelStyle(float contentScale) const;
    void updateTexture();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
};

}  // namespace engine
