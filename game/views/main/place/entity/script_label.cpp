/*
 * Types a line out by growing cur_script_ toward origin_script_ one character at a time, rendering
 * the typed prefix to a texture and scheduling the next step after a pause. ShowWithNonParsing
 * prepares both strings and runs the first step itself; UpdateScriptWithParsing repeats until the
 * two are equally long, and Complete then gives the whole line to the label. canvas_ carries the
 * last picture from step to step, so that RenderTyped can add to it. A second path, ParsingScript
 * and UpdateScript, renders the prefixes beforehand and then shows them on a timer.
 */
#include "views/main/place/entity/script_label.h"

#include <cstdint>
#include <utility>

#include "engine/director/Director.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/textures/Texture2D.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"
#include "views/character/character_entity.h"
#include "views/main/place/entity/script_object.h"

namespace {

// The pause factor a character sets; 0 for one that is no marker.
float MarkerScale(char c) {
    // '+' has the plain factor, so it lengthens nothing and only turns into a blank. The three
    // factors are above 0, which leaves 0 free to mean no marker.
    switch (c) {
        case '+':
            return ScriptLabel::kPlainScale;
        case '@':
            return ScriptLabel::kShortPauseScale;
        case '-':
            return ScriptLabel::kLongPauseScale;
        default:
            return 0;
    }
}

// Going byte by byte works on UTF-8, since the bytes of a longer character are 0x80 or above and
// cannot equal a marker. The length stays the same: "ab@" becomes "ab ".
std::string WithoutMarkers(std::string text) {
    for (char& c : text)
        if (MarkerScale(c) > 0) c = ' ';
    return text;
}

// What a rasterised text's box holds before its glyphs: white, with no
// coverage.
void ClearToTransparentWhite(engine::Image& image) {
    std::uint8_t* pixel = image.rgba.data();
    // Four bytes make a pixel, so 80 bytes are 20 rounds, and an empty image runs none.
    for (std::size_t i = 0, n = image.rgba.size() / 4; i < n; ++i, pixel += 4) {
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = 0;
    }
}

// The font size the layout uses for its glyphs.
constexpr float kMaxFontPixels = 2048;

// Code points the layout places like any other: no line break, tab, or
// character it skips or draws in another's place.
bool IsPlainCodePoint(char32_t cp) {
    return cp >= 0x20 && cp != 0x7F && cp != 0xFEFF && cp != 0x200B && cp != engine::kReplacementCharacter;
}

// The ASCII and the ideographic space, which AppendToLastLine lets run past the width of the box.
bool IsBlank(char32_t cp) {
    return cp == ' ' || cp == 0x3000;
}

// Null when the font chain yields no face for the character; callers then count its advance as 0.
// The size is capped as in the layout, or the advances found here would not agree with its
// positions.
const engine::Glyph* GlyphOf(const engine::TextStyle& style, char32_t cp) {
    engine::FontLibrary& fonts = engine::FontLibrary::shared();
    const engine::FontChain* chain = fonts.chain(style.fontName);
    const engine::GlyphSource source = fonts.glyphFor(*chain, cp);
    if (!source.face) return nullptr;
    return &engine::GlyphCache::shared().glyph(*source.face, std::min(style.fontSize, kMaxFontPixels),
                                               source.glyphIndex);
}

// Compares the five fields that PixelStyle fills. A field added there belongs here too, or
// RenderTyped would go on drawing into a picture made with another setting.
bool SameStyle(const engine::TextStyle& a, const engine::TextStyle& b) {
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.dimensions == b.dimensions &&
           a.hAlignment == b.hAlignment && a.vAlignment == b.vAlignment;
}

}  // namespace

ScriptLabel::ScriptLabel() = default;
ScriptLabel::~ScriptLabel() = default;

// Null when initWithString fails; the label is then deleted directly, as it is not yet in the
// autorelease pool.
ScriptLabel* ScriptLabel::create(const std::string& font_name, float font_size,
                                 const engine::Size& dimensions, engine::TextHAlignment h_alignment,
                                 engine::TextVAlignment v_alignment) {
    auto* label = new ScriptLabel;
    if (!label->initWithString("", font_name, font_size, dimensions, h_alignment, v_alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// has_origin_ keeps null apart from empty: after null there is no line and origin_script() gives
// null. A text equal to the held one returns early, so passing in origin_script() itself changes
// nothing.
void ScriptLabel::set_origin_script(const char* text) {
    if (!text) {
        origin_script_.clear();
        has_origin_ = false;
        return;
    }
    if (has_origin_ && origin_script_ == text) return;
    origin_script_ = text;
    has_origin_ = true;
}

void ScriptLabel::set_cur_script(const char* text) {
    if (!text) {
        cur_script_.clear();
        has_cur_ = false;
        return;
    }
    if (has_cur_ && cur_script_ == text) return;
    cur_script_ = text;
    has_cur_ = true;
}

std::size_t ScriptLabel::CharacterLength(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    std::size_t length = static_cast<std::size_t>(StringUtil::GetUTF8Size(text[pos]));
    if (length == 0) {
        // A four-byte character is typed whole; any other byte that starts
        // no character still moves the typing on.
        const auto lead = static_cast<unsigned char>(text[pos]);
        length = (lead & 0xF8) == 0xF0 ? 4 : 1;
    }
    // A character cut off by the end of the text takes what is left: a lead byte 0xF0 with two
    // bytes remaining gives min(4, 2) = 2.
    return std::min(length, text.size() - pos);
}

// The portrait is stored first because ShowWithNonParsing starts its mouth. A null or empty text
// still replaces both pointers, though no typing starts.
void ScriptLabel::Show(const char* text, CharacterStatic* character_static,
                       CharacterEntity* character_entity) {
    set_character_static(character_static);
    set_character_entity(character_entity);
    ShowWithNonParsing(text);
}

void ScriptLabel::ShowWithNonParsing(const char* text) {
    if (!text || !*text) return;
    set_origin_script(text);
    cur_script_.clear();
    cur_script_.reserve(origin_script_.size() + 1);
    has_cur_ = true;
    // The label's own string stays empty during typing: the steps set textures directly, and
    // Complete supplies the string.
    setString("");
    animating_ = true;
    print_count_ = 0;
    if (character_entity_) character_entity_->RunMouth();
    // Called directly, so the first character does not wait for a timer; this call also schedules
    // the next step.
    UpdateScriptWithParsing(0);
}

void ScriptLabel::UpdateScriptWithParsing(float) {
    // Byte counts can measure progress because the typed text copies the start of the line and a
    // marker is blanked in both, one byte for one. The last character gets its pause before this
    // branch ends the line.
    if (!has_origin_ || cur_script_.size() >= origin_script_.size()) {
        Complete();
        return;
    }
    // Read before the next character is appended, so a marker acts on the one after it. For "a@b",
    // a and @ are typed with factor 1; the third step finds @ last, blanks it, shows "a b" and
    // waits 3 * 0.016 = 0.048 s.
    interval_scale_ = ExtractIntervalScale(cur_script_);
    const std::size_t at = cur_script_.size();
    cur_script_.append(origin_script_, at, CharacterLength(origin_script_, at));
    // The count is tested before it goes up, so 0, 3 and 6 play. Markers count like other
    // characters.
    if (print_count_ % kSoundEvery == 0) PlayTypingSound();
    ++print_count_;

    engine::Texture2D* texture = MakeTexture(cur_script_);
    setTexture(texture);
    setTextureRect(engine::Rect(engine::Point(), texture ? texture->contentSize() : getDimensions()));
    // The step's timer keeps running with the next pause: scheduling it
    // anew would lose a frame to the scheduler's first tick every time and
    // halve the pace.
    schedule(engine::floatHandler(&ScriptLabel::UpdateScriptWithParsing), interval_scale_ * kStepSeconds);
}

// Looks at the newest byte alone; an empty text, as on the first step, gives the plain factor. The
// line is blanked at the same index to keep both strings alike.
float ScriptLabel::ExtractIntervalScale(std::string& typed) {
    if (typed.empty()) return kPlainScale;
    const std::size_t last = typed.size() - 1;
    const float scale = MarkerScale(typed[last]);
    if (scale == 0) return kPlainScale;
    typed[last] = ' ';
    if (has_origin_ && last < origin_script_.size()) origin_script_[last] = ' ';
    return scale;
}

// Font size and box grow by the same factor, which keeps their proportion: at scale 2, size 24 in
// a width of 300 becomes 48 in 600.
engine::TextStyle ScriptLabel::PixelStyle(float scale) const {
    engine::TextStyle style;
    style.fontName = getFontName();
    style.fontSize = getFontSize() * scale;
    style.dimensions = getDimensions() * scale;
    style.hAlignment = getHorizontalAlignment();
    style.vAlignment = getVerticalAlignment();
    return style;
}

// Relies on RenderTyped having checked that text starts with canvas_.text and that the style is
// unchanged. Nothing is drawn or stored before the last refusal, so false leaves canvas_ intact
// for the full layout.
bool ScriptLabel::AppendToLastLine(const std::string& text) {
    const engine::TextStyle& style = canvas_.style;
    if (!canvas_.pen_known || style.hAlignment != engine::TextHAlignment::Left ||
        text.size() <= canvas_.text.size())
        return false;
    const std::u32string added = engine::decodeUtf8(std::string_view(text).substr(canvas_.text.size()));
    if (added.size() != 1 || !IsPlainCodePoint(added[0])) return false;
    const engine::Glyph* glyph = GlyphOf(style, added[0]);
    // With a box 100 wide and the pen at 90, an advance of 10 ends at 100 and fits, while 12 ends
    // at 102 and needs a new layout.
    const float advance = glyph ? glyph->advance : 0;
    // A blank never breaks the line; anything else must fit, with none of
    // the layout's slack taken.
    if (!IsBlank(added[0]) && style.dimensions.width > 0 && canvas_.pen + advance > style.dimensions.width)
        return false;
    // A glyph without coverage moves the pen but gets no entry in glyph_positions, which
    // RenderTyped compares by index with the glyphs of a layout.
    if (glyph && !glyph->coverage.empty()) {
        engine::TextLayout one;
        one.glyphs.push_back({glyph, canvas_.pen, canvas_.baseline});
        engine::drawGlyphs(one, 0, *canvas_.image);
        canvas_.glyph_positions.emplace_back(canvas_.pen, canvas_.baseline);
    }
    canvas_.pen += advance;
    canvas_.text = text;
    return true;
}

// Prepares canvas_ for AppendToLastLine after a full layout. canvas_.style must already be the new
// one, since GlyphOf measures with it. An early return leaves pen_known false, so the next step
// lays out the whole text.
void ScriptLabel::FindPen(const engine::TextLayout& layout, const std::string& text) {
    canvas_.pen_known = false;
    if (layout.lines.empty()) return;
    const engine::TextLine& line = layout.lines.back();
    if (line.glyphCount == 0) return;
    const engine::PlacedGlyph& last = layout.glyphs[line.firstGlyph + line.glyphCount - 1];
    // The pen after the last drawn glyph, then past the characters after it
    // that draw nothing (blanks), in the layout's own order of sums.
    float pen = last.x + last.glyph->advance;
    const std::u32string code_points = engine::decodeUtf8(text);
    std::size_t trailing = code_points.size();
    // Walks back over the characters that draw nothing: for "ab" and two blanks, trailing goes
    // from 4 to 2, and the loop below adds the two blank advances to the pen.
    while (trailing > 0) {
        const char32_t cp = code_points[trailing - 1];
        if (!IsPlainCodePoint(cp)) return;
        const engine::Glyph* glyph = GlyphOf(canvas_.style, cp);
        if (glyph && !glyph->coverage.empty()) break;
        --trailing;
    }
    if (trailing == 0) return;
    for (std::size_t i = trailing; i < code_points.size(); ++i) {
        const engine::Glyph* glyph = GlyphOf(canvas_.style, code_points[i]);
        pen += glyph ? glyph->advance : 0;
    }
    canvas_.pen = pen;
    canvas_.baseline = last.baseline;
    canvas_.pen_known = true;
}

// Tries the cheapest way first: one glyph at the pen, then just the new glyphs of a full layout,
// then the same pixels cleared and redrawn, and last a new image. The result refers to
// canvas_.image itself, so a later call can change it.
const std::shared_ptr<engine::Image>& ScriptLabel::RenderTyped(const std::string& text,
                                                               const engine::TextStyle& style) {
    const bool same_box = canvas_.image && SameStyle(style, canvas_.style);
    // A blanked marker breaks the prefix: "a b" does not start with the earlier "a@", so the whole
    // text is redrawn and the @ disappears.
    const bool extends = same_box && text.size() >= canvas_.text.size() &&
                         text.compare(0, canvas_.text.size(), canvas_.text) == 0;
    if (extends && AppendToLastLine(text)) {
        ++added_renders_;
        return canvas_.image;
    }
    engine::TextLayout layout = engine::layoutText(text, style);
    const std::size_t kept = canvas_.glyph_positions.size();
    // Old glyphs must stand exactly where the picture has them. With 5 kept and 6 laid out, only
    // index 5 is drawn; a centred line shifts as it grows and is drawn anew.
    bool grows = extends && layout.glyphs.size() >= kept;
    for (std::size_t i = 0; grows && i < kept; ++i)
        grows = layout.glyphs[i].x == canvas_.glyph_positions[i].first &&
                layout.glyphs[i].baseline == canvas_.glyph_positions[i].second;
    if (grows) {
        engine::drawGlyphs(layout, kept, *canvas_.image);
        ++added_renders_;
    } else if (same_box && !canvas_.image->empty()) {
        // The same box: cleared and drawn again in place.
        ClearToTransparentWhite(*canvas_.image);
        engine::drawGlyphs(layout, 0, *canvas_.image);
        ++full_renders_;
    } else {
        canvas_.image = std::make_shared<engine::Image>(engine::rasteriseLayout(layout));
        ++full_renders_;
    }
    canvas_.text = text;
    canvas_.style = style;
    canvas_.glyph_positions.clear();
    canvas_.glyph_positions.reserve(layout.glyphs.size());
    for (const engine::PlacedGlyph& glyph : layout.glyphs)
        canvas_.glyph_positions.emplace_back(glyph.x, glyph.baseline);
    FindPen(layout, text);
    return canvas_.image;
}

engine::Texture2D* ScriptLabel::MakeTexture(const std::string& text) {
    const float scale = engine::Director::shared().getContentScaleFactor();
    const engine::TextStyle style = PixelStyle(scale);
    const std::shared_ptr<engine::Image>& image = RenderTyped(text, style);
    if (!image || image->empty()) return nullptr;
    // The text is the source: the pixels go once uploaded and come back
    // from it after a lost GL context.
    engine::Texture2D::Source source = [text, style](engine::Image& out) {
        // Works from captured copies of text and style, as canvas_ may hold a later prefix by
        // then.
        out = engine::rasteriseLayout(engine::layoutText(text, style));
        return !out.empty();
    };
    return engine::Texture2D::create(image, scale, {}, std::move(source));
}

// Stops the timers of both modes, and serves to skip ahead in mid-line as well as to end typing.
// With no line set, the label's string stays as it is.
void ScriptLabel::Complete() {
    unschedule(engine::floatHandler(&ScriptLabel::UpdateScript));
    unschedule(engine::floatHandler(&ScriptLabel::UpdateScriptWithParsing));
    if (character_entity_) character_entity_->StopMouth();
    animating_ = false;
    // Has to come before the line is cleared below.
    if (has_origin_) setString(WithoutMarkers(origin_script_));
    set_origin_script(nullptr);
    set_cur_script(nullptr);
    print_count_ = 0;
    // Lets go of the shared picture, so the next line starts with a new image.
    canvas_ = Canvas();
}

void ScriptLabel::PlayTypingSound() {
    PMAudioEngine::SharedObject()->PlayTyping();
}

// ---- the pre-rendered mode

void ScriptLabel::ParsingScript(const char* text) {
    // Replaced even for a null text, so no fragments of an earlier line remain.
    set_script_objects(engine::Array::create());
    shown_object_ = 0;
    if (!text) return;
    const std::string line(text);
    std::string prefix;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(line, at);
        prefix.append(line, at, length);
        // Here the pause goes with the fragment that ends in the marker, and the marker stays
        // visible: "a@b" gives "a" with 1, "a@" with 3 and "a@b" with 1.
        const float marker = MarkerScale(line[at]);
        AddScriptObjectByScript(prefix, marker > 0 ? marker : kPlainScale);
        at += length;
    }
}

void ScriptLabel::AddScriptObjectByScript(const std::string& text, float interval_scale) {
    if (!script_objects_) set_script_objects(engine::Array::create());
    engine::Texture2D* texture = MakeTexture(text);
    auto object = engine::RefPtr<ScriptObject>::adopt(new ScriptObject);
    // init refuses a null texture, so a prefix that renders to nothing adds no fragment.
    if (!object->init(texture,
                      engine::Rect(engine::Point(), texture ? texture->contentSize() : engine::Size()),
                      interval_scale))
        return;
    script_objects_->addObject(object.get());
}

// The timer serves one fragment: it is removed first, then scheduled anew with that fragment's own
// pause. After the last one, a further call finds the index at the count and clears animating_.
void ScriptLabel::UpdateScript(float) {
    unschedule(engine::floatHandler(&ScriptLabel::UpdateScript));
    if (!script_objects_ || shown_object_ >= script_objects_->count()) {
        animating_ = false;
        return;
    }
    auto* object = engine::as<ScriptObject>(script_objects_->objectAtIndex(shown_object_++));
    setTexture(object->texture());
    setTextureRect(object->rect());
    schedule(engine::floatHandler(&ScriptLabel::UpdateScript), object->interval_scale() * kStepSeconds);
}

bool ScriptLabel::IsValidString(const char* text) const {
    if (!text) return false;
    return engine::measureText(text, PixelStyle(engine::Director::shared().getContentScaleFactor())).width !=
           0;
}
