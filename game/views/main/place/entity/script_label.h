#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/label/LabelTTF.h"

class CharacterEntity;
class CharacterStatic;

namespace engine {
class Texture2D;
}

// The dialogue text of the interview panel: a TTF label that types a line
// out one character at a time, with the speaking portrait's mouth moving
// while it types and a typing sound on every third character. The panel
// gives it its font, size, box and alignments.
//
// Speed markers inside a line: "+" (pause factor 1), "@" (3) and "-" (16)
// lengthen the pause after the character that follows them; a marker shows
// for the one step in which it is the newest character and as a blank from
// then on. One step is 0.016 s times the factor (one frame at 60 frames a
// second), the first one after the line's first character excepted, which
// waits for a new timer's first tick.
//
// Each step renders the typed prefix with the label's own settings, so it
// looks as the label would show that text. What did not change since the
// last step is kept: while the prefix only grows at its end and nothing
// earlier moves, a step draws just its new glyphs over the last picture.
class ScriptLabel : public engine::LabelTTF {
public:
    static constexpr float kStepSeconds = 0.016f;
    static constexpr float kPlainScale = 1;
    static constexpr float kShortPauseScale = 3;  // "@"
    static constexpr float kLongPauseScale = 16;  // "-"
    // The typing sound plays on characters 1, 4, 7, ...
    static constexpr unsigned int kSoundEvery = 3;

    ScriptLabel();
    ~ScriptLabel() override;

    // Autoreleased, with an empty text; null when the label cannot be made.
    static ScriptLabel* create(const std::string& font_name, float font_size, const engine::Size& dimensions,
                               engine::TextHAlignment h_alignment, engine::TextVAlignment v_alignment);

    // Keeps the first-met character's record and the portrait, then types
    // the text.
    void Show(const char* text, CharacterStatic* character_static, CharacterEntity* character_entity);
    // A null or empty text changes nothing. Otherwise the label empties and
    // typing starts, the first character at once.
    void ShowWithNonParsing(const char* text);
    // The whole line at once (markers as blanks), the mouth closed.
    void Complete();

    // One typing step (a scheduled selector).
    void UpdateScriptWithParsing(float dt);
    // The pause factor after the last typed byte; a marker there turns
    // into a blank in the typed text and in the line.
    float ExtractIntervalScale(std::string& typed);
    // The text rendered with the label's own settings, autoreleased.
    engine::Texture2D* MakeTexture(const std::string& text);
    void PlayTypingSound();

    // ---- the pre-rendered mode, which nothing starts
    // Cuts the line into growing prefixes, one fragment each.
    void ParsingScript(const char* text);
    void AddScriptObjectByScript(const std::string& text, float interval_scale);
    // Shows the fragments one after another.
    void UpdateScript(float dt);
    // The text renders to a box of some width.
    bool IsValidString(const char* text) const;

    // Bytes of the character starting at pos: its UTF-8 length, the whole
    // of a four-byte character, 1 for a byte that starts none (a stray
    // continuation byte), never past the end of the text; 0 at the end.
    static std::size_t CharacterLength(const std::string& text, std::size_t pos);

    virtual bool animating() const { return animating_; }
    virtual void set_animating(bool animating) { animating_ = animating; }
    virtual engine::Array* script_objects() const { return script_objects_.get(); }
    // Retained.
    virtual void set_script_objects(engine::Array* objects) { script_objects_ = objects; }
    virtual float interval_scale() const { return interval_scale_; }
    virtual void set_interval_scale(float scale) { interval_scale_ = scale; }
    virtual CharacterStatic* character_static() const { return character_static_; }
    // Not owned.
    virtual void set_character_static(CharacterStatic* character) { character_static_ = character; }
    virtual CharacterEntity* character_entity() const { return character_entity_; }
    // Not owned: it must outlive the typing of the line.
    virtual void set_character_entity(CharacterEntity* entity) { character_entity_ = entity; }
    virtual unsigned int print_count() const { return print_count_; }
    virtual void set_print_count(unsigned int count) { print_count_ = count; }

    // The line and the typed part; null when none.
    const char* origin_script() const { return has_origin_ ? origin_script_.c_str() : nullptr; }
    void set_origin_script(const char* text);
    const char* cur_script() const { return has_cur_ ? cur_script_.c_str() : nullptr; }
    void set_cur_script(const char* text);

    // Steps that drew the whole text anew, and those that only added the
    // new glyphs (for the benchmark and the tests).
    unsigned int full_renders() const { return full_renders_; }
    unsigned int added_renders() const { return added_renders_; }

private:
    engine::TextStyle PixelStyle(float scale) const;
    // The picture of the typed text, built from the last one when only new
    // glyphs were added after it.
    const std::shared_ptr<engine::Image>& RenderTyped(const std::string& text,
                                                      const engine::TextStyle& style);

    bool animating_ = false;
    std::string origin_script_;
    bool has_origin_ = false;
    std::string cur_script_;
    bool has_cur_ = false;
    engine::RefPtr<engine::Array> script_objects_;
    float interval_scale_ = kPlainScale;
    CharacterStatic* character_static_ = nullptr;
    CharacterEntity* character_entity_ = nullptr;
    unsigned int print_count_ = 0;
    std::size_t shown_object_ = 0;

    // The last rendered prefix: its text, its style, where its glyphs went
    // and its picture. The picture is shared with the texture made from it:
    // the next step draws its glyph into the same pixels and makes the next
    // texture of them, rather than copying the whole box every step. The
    // texture it replaces is no longer shown, and a texture that must be
    // made again (a lost GL context) renders its own text anew.
    //
    // A character that still fits on the last line of a left-aligned text
    // moves nothing else, so its glyph is placed after the last line's pen
    // without laying the whole text out again.
    struct Canvas {
        std::string text;
        engine::TextStyle style;
        std::vector<std::pair<float, float>> glyph_positions;
        std::shared_ptr<engine::Image> image;
        // Where the last line's pen stands, and its baseline; known after
        // a layout whose last line has a glyph.
        bool pen_known = false;
        float pen = 0;
        float baseline = 0;
    };
    // Places one appended character after the pen when it fits there;
    // false when the text must be laid out anew.
    bool AppendToLastLine(const std::string& text);
    void FindPen(const engine::TextLayout& layout, const std::string& text);
    Canvas canvas_;
    unsigned int full_renders_ = 0;
    unsigned int added_renders_ = 0;
};
