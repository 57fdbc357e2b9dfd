/*
 * Loads a question and answers queries about its choices by index or by selection key. One index
 * refers to the same answer in all three arrays; a selection key is turned into an index by
 * searching the selections, and that index then picks the action. An index out of range is a
 * failed check, while an element of an unexpected type reads as missing.
 */
#include "model/static/question_static.h"

#include "model/static/static_field_table.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "model/static/question_static";

// A missing array counts as empty, so the range checks below cover null as well.
std::size_t CountOf(const engine::Array* array) {
    return array ? array->count() : 0;
}

const char* TextAt(const engine::Array* array, std::size_t index) {
    const engine::String* text = array ? engine::as<engine::String>(array->objectAtIndex(index)) : nullptr;
    return text ? text->getCString() : nullptr;
}

}  // namespace

void QuestionStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<QuestionStatic> kFields[] = {
        {"selections", &QuestionStatic::set_selections},
        {"actions", &QuestionStatic::set_actions},
        {"correct", &QuestionStatic::set_correct},
    };
    ReadStaticFields(*this, data, kFields);
}

const char* QuestionStatic::GetActionKeyBySelectionIndex(unsigned int index) const {
    if (index >= CountOf(actions())) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    return TextAt(actions(), index);
}

const char* QuestionStatic::GetActionKeyBySelectionKey(const char* key) const {
    if (!key) return nullptr;
    const std::size_t count = CountOf(selections());
    for (std::size_t i = 0; i < count; ++i) {
        const char* selection = TextAt(selections(), i);
        // The index lookup checks the range of actions again: with 3 selections and 2 actions,
        // matching the third key is a failed check and gives none.
        if (selection && StringUtil::isEqual(selection, key))
            return GetActionKeyBySelectionIndex(static_cast<unsigned int>(i));
    }
    return nullptr;
}

const char* QuestionStatic::GetScriptBySelectionKey(const char* key) const {
    return LocalizedText("question", key);
}

const char* QuestionStatic::GetScriptBySelectionIndex(unsigned int index) const {
    if (index >= CountOf(selections())) {
        PM_FAILED_CHECK(kSourcePath);
        return "";
    }
    const char* key = TextAt(selections(), index);
    return key ? GetScriptBySelectionKey(key) : "";
}

bool QuestionStatic::IsCorrectByIndex(unsigned int index) const {
    if (index >= CountOf(selections())) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    const engine::Integer* flag =
        correct() ? engine::as<engine::Integer>(correct()->objectAtIndex(index)) : nullptr;
    // Any non-zero number marks a right answer, so a question can have more than one. Without a
    // correct list no answer is right.
    return flag && flag->getValue() != 0;
}
