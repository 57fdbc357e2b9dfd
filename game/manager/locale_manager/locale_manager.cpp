/*
 * Turns a look-up key into text from a retained dictionary and fills the numbered places in that
 * text. LocaledStrWithArguments does the look-up and gathers the arguments; it calls MappedString
 * only when there is at least one, and otherwise returns the stored text itself.
 */
#include "manager/locale_manager/locale_manager.h"

#include <cstring>

#include "utils/assert_util.h"

namespace {

constexpr const char* kSourcePath = "manager/locale_manager/locale_manager";
constexpr const char* kInvalidKey = "invalid key";

bool IsPlaceholderDigit(char c) {
    return c >= '1' && c <= '9';
}

}  // namespace

LocaleManager::~LocaleManager() {
    if (locale_data_) locale_data_->release();
}

bool LocaleManager::initWithLocaleData(engine::Dictionary* locale_data) {
    set_locale_data(locale_data);
    return locale_data != nullptr;
}

void LocaleManager::set_locale_data(engine::Dictionary* locale_data) {
    // Retained before the old one is released, so that setting the dictionary already held cannot
    // free it in between.
    if (locale_data) locale_data->retain();
    if (locale_data_) locale_data_->release();
    locale_data_ = locale_data;
}

void LocaleManager::set_language(const char* language) {
    // The flag tells a null language from an empty one, which language_ alone could not.
    has_language_ = language != nullptr;
    language_ = language ? language : "";
}

const char* LocaleManager::LocaledStrWithArguments(const char* group, const char* key,
                                                   const char* const* arguments, std::size_t count) {
    if (!key) {
        PM_FAILED_CHECK(kSourcePath);
        return kInvalidKey;
    }
    // Without the locale file the screens show the keys themselves.
    if (!locale_data_) return key;
    std::string lookup = group ? std::string(group) + "." + key : std::string(key);
    const auto* text = engine::as<engine::String>(locale_data_->objectForKey(lookup));
    if (!text) return kInvalidKey;

    std::vector<const char*> used;
    // Stops at the first null, so arguments after a gap are dropped, not shifted down.
    for (std::size_t i = 0; arguments && i < count && used.size() < kMaxArguments && arguments[i]; ++i)
        used.push_back(arguments[i]);
    // Callers that pass nothing rely on seeing the placeholders.
    if (used.empty()) return text->getCString();
    return MappedString(text->getCString(), used);
}

const char* LocaleManager::MappedString(const char* text, const std::vector<const char*>& arguments) {
    if (!text) return engine::String::create("")->getCString();
    std::size_t n = std::strlen(text);
    std::string out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // k + 2 < n keeps every look-ahead inside the text.
        if (text[k] == '{' && k + 2 < n && IsPlaceholderDigit(text[k + 1]) && text[k + 2] == '}') {
            // '1' gives index 0. With the single argument "5", "x{1}y{2}" becomes "x5y"; "{10}" is
            // copied as it stands, since its third character is not a brace.
            std::size_t index = static_cast<std::size_t>(text[k + 1] - '1');
            if (index < arguments.size() && arguments[index]) out += arguments[index];
            k += 2;
        } else {
            out += text[k];
        }
    }
    return engine::String::create(out)->getCString();
}
