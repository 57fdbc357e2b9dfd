/*
 * Loads a character's portrait data and derives from it the file names, face offsets and frame
 * counts used to draw a portrait. File names take the portrait number as it is, while the
 * per-portrait arrays are read at that number minus one, after a range check. IsAtlasImage
 * combines the two frame counts to tell an animated portrait from a still one.
 */
#include "model/static/character_static.h"

#include "engine/director/Director.h"
#include "model/static/static_field_table.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "model/static/character_static";

// An animation of one frame is a still picture.
constexpr int kStillFrames = 1;

// Gives 0 for an element that is not an Integer. The index is not checked here, so callers compare
// it with the count first.
int IntAt(const engine::Array* array, std::size_t index) {
    const engine::Integer* value = engine::as<engine::Integer>(array->objectAtIndex(index));
    return value ? value->getValue() : 0;
}

}  // namespace

void CharacterStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<CharacterStatic> kFields[] = {
        {"image_idx", &CharacterStatic::set_image_idx}, {"image_exists", &CharacterStatic::set_image_exists},
        {"eyes_y", &CharacterStatic::set_eyes_y},       {"mouth_y", &CharacterStatic::set_mouth_y},
        {"eye_anim", &CharacterStatic::set_eye_anim},   {"mouth_anim", &CharacterStatic::set_mouth_anim},
    };
    ReadStaticFields(*this, data, kFields);
}

const char* CharacterStatic::GetName() const {
    return LocalizedText("character", KeyWithSuffix("_name")->getCString());
}

const char* CharacterStatic::GetJob() const {
    return LocalizedText("character", KeyWithSuffix("_job")->getCString());
}

const char* CharacterStatic::GetAtlasName(int portrait) const {
    // The number is padded to two digits: key "hero" with portrait 3 gives "hero_03.plist".
    return engine::String::createWithFormat("%s_%02d.plist", KeyOrEmpty(), portrait)->getCString();
}

const char* CharacterStatic::GetImageName(int portrait) const {
    return engine::String::createWithFormat("%s_%02d_base.png", KeyOrEmpty(), portrait)->getCString();
}

const char* CharacterStatic::GetCardImageName() const {
    return KeyWithSuffix("_card.png")->getCString();
}

float CharacterStatic::GetEyeY() const {
    // Divides as float, so a fraction is kept: 101 at a scale factor of 2 gives 50.5.
    return static_cast<float>(eyes_y()) / engine::Director::shared().getContentScaleFactor();
}

float CharacterStatic::GetMouthY() const {
    return static_cast<float>(mouth_y()) / engine::Director::shared().getContentScaleFactor();
}

int CharacterStatic::FrameCount(const engine::Array* frames, int portrait) const {
    // The lower bound keeps portrait 0 from the read below, where 0 - 1 would turn into a huge
    // index. With three entries, portrait 3 reads element 2 and portrait 4 gives 0.
    if (portrait < 1 || static_cast<std::size_t>(portrait) > frames->count()) return 0;
    return IntAt(frames, static_cast<std::size_t>(portrait - 1));
}

int CharacterStatic::GetEyeAnim(int portrait) const {
    if (!eye_anim()) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    return FrameCount(eye_anim(), portrait);
}

int CharacterStatic::GetMouthAnim(int portrait) const {
    if (!mouth_anim()) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    return FrameCount(mouth_anim(), portrait);
}

bool CharacterStatic::IsAtlasImage(int portrait) const {
    // One animated part is enough: 1 eye frame with 3 mouth frames counts as animated. The mouth
    // list is consulted only when the eyes are still.
    return GetEyeAnim(portrait) > kStillFrames || GetMouthAnim(portrait) > kStillFrames;
}

int CharacterStatic::GetImageIdx(int portrait) const {
    const engine::Array* list = image_idx();
    // Stricter than FrameCount: portrait 0 or one past the list is an error here, not just an
    // empty result.
    if (!list || portrait < 1 || static_cast<std::size_t>(portrait) > list->count()) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    return IntAt(list, static_cast<std::size_t>(portrait - 1));
}
