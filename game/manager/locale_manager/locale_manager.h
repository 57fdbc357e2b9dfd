#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/Values.h"

// Looks up the player's texts in the locale dictionary (look-up key
// "group.key", or the key alone) and fills their placeholders {1} to {9}.
// Main thread only.
class LocaleManager : public engine::Ref {
public:
    // At most this many arguments are used; further ones are ignored.
    static constexpr std::size_t kMaxArguments = 10;

    LocaleManager() = default;
    ~LocaleManager() override;

    // Stores the dictionary; true when it is not null.
    bool initWithLocaleData(engine::Dictionary* locale_data);

    engine::Dictionary* locale_data() const { return locale_data_; }
    // Retains the new dictionary and releases the old one.
    void set_locale_data(engine::Dictionary* locale_data);

    // Null until set.
    const char* language() const { return has_language_ ? language_.c_str() : nullptr; }
    void set_language(const char* language);

    // The text under "group.key" (the key alone when group is null), never
    // null:
    // - without a locale dictionary, key itself;
    // - "invalid key" when there is no text under the look-up key;
    // - with no argument, the stored text, placeholders and all;
    // - otherwise MappedString of the text and the arguments.
    // Arguments are texts (C texts, std::string or engine texts); a null
    // argument ends the list. The result lives at least until the end of the
    // frame (the dictionary's own text or an autoreleased text).
    template <class... Args>
    const char* LocaledStr(const char* group, const char* key, const Args&... args) {
        static_assert((IsTextArgument<Args>::value && ...), "LocaledStr arguments must be texts");
        const char* list[sizeof...(Args) + 1] = {ToCText(args)..., nullptr};
        return LocaledStrWithArguments(group, key, list, sizeof...(Args));
    }

    // The same with a runtime list; count entries of arguments are read, up
    // to the first null.
    const char* LocaledStrWithArguments(const char* group, const char* key, const char* const* arguments,
                                        std::size_t count);

    // One left-to-right pass over text: each {d} with d from 1 to 9 becomes
    // argument d (nothing when fewer were given); everything else, other
    // braces included, is copied. Inserted arguments are not scanned again.
    // The result belongs to an autoreleased engine text.
    static const char* MappedString(const char* text, const std::vector<const char*>& arguments);

private:
    template <class T>
    struct IsTextArgument
        : std::bool_constant<std::is_convertible_v<const T&, const char*> || std::is_same_v<T, std::string> ||
                             std::is_convertible_v<const T&, const engine::String*>> {};

    static const char* ToCText(std::nullptr_t) { return nullptr; }
    static const char* ToCText(const char* text) { return text; }
    static const char* ToCText(const std::string& text) { return text.c_str(); }
    static const char* ToCText(const engine::String* text) { return text ? text->getCString() : nullptr; }

    engine::Dictionary* locale_data_ = nullptr;
    std::string language_;
    bool has_language_ = false;
};
