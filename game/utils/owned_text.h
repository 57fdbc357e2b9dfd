#pragma once

#include <cstring>
#include <string>

// A record's own copy of a C text, or no text at all. get() answers null
// when there is none.
class OwnedText {
public:
    const char* get() const { return has_ ? text_.c_str() : nullptr; }
    bool has() const { return has_; }
    // Set and not empty.
    bool filled() const { return has_ && !text_.empty(); }

    // An equal text keeps the stored copy (callers may hold its pointer);
    // otherwise the new text is copied before the old copy goes, so passing
    // the stored text itself is safe. Null clears.
    void set(const char* text) {
        if (!text) {
            clear();
            return;
        }
        if (has_ && text_ == text) return;
        std::string copy(text);
        text_.swap(copy);
        has_ = true;
    }
    void set(const std::string& text) {
        if (has_ && text_ == text) return;
        text_ = text;
        has_ = true;
    }
    void clear() {
        text_.clear();
        text_.shrink_to_fit();
        has_ = false;
    }

private:
    std::string text_;
    bool has_ = false;
};
