#include "backbone/json_parser/pm_extention/JsonParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/platform/Platform.h"

namespace {

// A read-only stream over a text that is not zero-terminated; it answers
// zero at the end, which is where the reader stops.
class BoundedStream {
public:
    using Ch = char;

    BoundedStream(const char* text, std::size_t length)
        : src_(text), begin_(text), end_(text + length) {}

    Ch Peek() const { return src_ == end_ ? '\0' : *src_; }
    Ch Take() { return src_ == end_ ? '\0' : *src_++; }
    std::size_t Tell() const { return static_cast<std::size_t>(src_ - begin_); }

    // Writing is for in-situ parsing, which this stream does not serve.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* src_;
    const char* begin_;
    const char* end_;
};

}  // namespace

namespace rapidjson {
template <>
struct StreamTraits<BoundedStream> {
    enum { copyOptimization = 1 };
};
}  // namespace rapidjson

namespace {

using rapidjson::SizeType;

// Numbers arrive as their text so that a whole number too large for 32 bits
// can be told from a real and left out.
constexpr unsigned kReadFlags = rapidjson::kParseNumbersAsStringsFlag;

// Decimal digits of the largest 32-bit magnitude; longer whole numbers are
// out of range without looking further.
constexpr std::size_t kMaxIntDigits = 10;

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Eight bytes at once: is any of them a quote, a backslash or below 0x20?
bool hasStringSpecial(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const std::uint64_t q = w ^ (ones * '"');
    const std::uint64_t b = w ^ (ones * '\\');
    const std::uint64_t zeroQuote = (q - ones) & ~q;
    const std::uint64_t zeroSlash = (b - ones) & ~b;
    const std::uint64_t control = (w - ones * 0x20) & ~w;
    return ((zeroQuote | zeroSlash | control) & highs) != 0;
}

bool isStringSpecial(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

// Offsets of the raw control characters inside strings. Data files hold raw
// line breaks and tabs inside texts, which the library refuses; they are
// read as blanks. Up to the first syntax error the library sees strings
// exactly where this scan does, and past it nothing is read anyway.
void findRawControls(const char* text, std::size_t length, std::vector<std::size_t>& found) {
    std::size_t i = 0;
    while (i < length) {
        const void* quote = std::memchr(text + i, '"', length - i);
        if (!quote) return;
        i = static_cast<std::size_t>(static_cast<const char*>(quote) - text) + 1;
        for (;;) {
            std::uint64_t word;
            while (i + sizeof word <= length) {
                std::memcpy(&word, text + i, sizeof word);
                if (hasStringSpecial(word)) break;
                i += sizeof word;
            }
            while (i < length && !isStringSpecial(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= length) return;
            const char c = text[i];
            if (c == '"') {
                ++i;
                break;
            }
            if (c == '\\') {
                // The escaped byte is never a string's end; a bad escape
                // fails the read there.
                i += 2;
                continue;
            }
            found.push_back(i);
            ++i;
        }
    }
}

void logRawControl() {
    engine::log("[Reader] ParseString() - error: Incorrect unescaped character in string");
    engine::log("replace to ' '(0x20) ");
}

void logParseError(rapidjson::ParseErrorCode code, std::size_t offset) {
    engine::log("[JsonParser] parse error at offset %zu: %s", offset, rapidjson::GetParseError_En(code));
}

// Builds the container tree from the reader's events. Every object made is
// held by one reference in made_ besides its parent's, so a failed read
// frees the partial tree at once and a good one hands each object to the
// autorelease pool.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    enum class Stop { none, tooDeep, realTooBig };

    explicit TreeBuilder(std::size_t textLength) {
        // Roughly one value in every few dozen bytes of data text.
        made_.reserve(textLength / 32 + 4);
        open_.reserve(16);
    }

    ~TreeBuilder() {
        for (engine::Ref* obj : made_) obj->release();
    }

    // Autoreleases the tree and answers its root.
    engine::Ref* finish() {
        for (engine::Ref* obj : made_) obj->autorelease();
        made_.clear();
        return root_;
    }

    Stop stop() const { return stop_; }

    bool Null() { return true; }
    bool Bool(bool b) { return add(new engine::Integer(b ? 1 : 0)); }

    bool RawNumber(const char* text, SizeType length, bool) {
        for (SizeType i = 0; i < length; ++i) {
            const char c = text[i];
            if (c == '.' || c == 'e' || c == 'E') return addReal(text);
        }
        const char* p = text;
        const char* end = text + length;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (static_cast<std::size_t>(end - p) > kMaxIntDigits) return true;  // left out
        std::int64_t value = 0;
        for (; p != end; ++p) value = value * 10 + (*p - '0');
        if (negative) value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return true;  // left out
        return add(new engine::Integer(static_cast<int>(value)));
    }

    bool String(const char* text, SizeType length, bool) {
        return add(new engine::String(std::string(text, length)));
    }

    bool Key(const char* text, SizeType length, bool) {
        key_.assign(text, length);
        return true;
    }

    bool StartObject() {
        if (!canOpen()) return false;
        auto* dict = new engine::Dictionary;
        if (!add(dict)) return false;
        open_.push_back(Open{dict, nullptr});
        return true;
    }
    bool EndObject(SizeType) {
        open_.pop_back();
        return true;
    }

    bool StartArray() {
        if (!canOpen()) return false;
        auto* array = new engine::Array;
        if (!add(array)) return false;
        open_.push_back(Open{nullptr, array});
        return true;
    }
    bool EndArray(SizeType) {
        open_.pop_back();
        return true;
    }

private:
    struct Open {
        engine::Dictionary* dict;
        engine::Array* array;
    };

    bool canOpen() {
        if (open_.size() < static_cast<std::size_t>(JsonParser::kMaxDepth)) return true;
        stop_ = Stop::tooDeep;
        return false;
    }

    bool addReal(const char* text) {
        // The library hands the number text zero-terminated and refuses most
        // reals beyond the double range itself; this catches the rest.
        const double value = std::strtod(text, nullptr);
        if (std::isinf(value)) {
            stop_ = Stop::realTooBig;
            return false;
        }
        return add(new engine::Double(value));
    }

    bool add(engine::Ref* obj) {
        made_.push_back(obj);
        if (open_.empty()) {
            // The caller lets only an object or an array reach the reader.
            if (root_ || (!engine::is<engine::Dictionary>(obj) && !engine::is<engine::Array>(obj))) return false;
            root_ = obj;
            return true;
        }
        const Open& top = open_.back();
        if (top.dict)
            top.dict->setObject(obj, key_);
        else
            top.array->addObject(obj);
        return true;
    }

    std::vector<engine::Ref*> made_;
    std::vector<Open> open_;
    std::string key_;
    engine::Ref* root_ = nullptr;
    Stop stop_ = Stop::none;
};

template <class Stream>
engine::Ref* readTree(Stream& stream, std::size_t length, const std::vector<std::size_t>& controls) {
    TreeBuilder builder(length);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kReadFlags>(stream, builder);
    if (result) {
        for (std::size_t i = 0; i < controls.size(); ++i) logRawControl();
        return builder.finish();
    }
    // Replacements the reader reached before it stopped.
    for (std::size_t offset : controls)
        if (offset < result.Offset()) logRawControl();
    switch (builder.stop()) {
        case TreeBuilder::Stop::tooDeep:
            engine::log("[JsonParser] parse error at offset %zu: containers nested deeper than %d levels",
                        result.Offset(), JsonParser::kMaxDepth);
            break;
        case TreeBuilder::Stop::realTooBig:
            logParseError(rapidjson::kParseErrorNumberTooBig, result.Offset());
            break;
        case TreeBuilder::Stop::none:
            logParseError(result.Code(), result.Offset());
            break;
    }
    return nullptr;
}

// text[length] need not be readable; the text holds no zero byte.
engine::Ref* parseText(const char* text, std::size_t length, bool zeroTerminated) {
    std::size_t first = 0;
    while (first < length && isJsonBlank(text[first])) ++first;
    if (first == length) {
        logParseError(rapidjson::kParseErrorDocumentEmpty, first);
        return nullptr;
    }
    if (text[first] != '{' && text[first] != '[') {
        engine::log("[JsonParser] parse error at offset %zu: The document root must be either object or array.",
                    first);
        return nullptr;
    }

    std::vector<std::size_t> controls;
    findRawControls(text, length, controls);
    if (!controls.empty()) {
        std::string patched(text, length);
        for (std::size_t offset : controls) patched[offset] = ' ';
        rapidjson::StringStream stream(patched.c_str());
        return readTree(stream, length, controls);
    }
    if (zeroTerminated) {
        rapidjson::StringStream stream(text);
        return readTree(stream, length, controls);
    }
    BoundedStream stream(text, length);
    return readTree(stream, length, controls);
}

engine::Ref* parseGuarded(const char* text, std::size_t length, bool zeroTerminated) {
    try {
        return parseText(text, length, zeroTerminated);
    } catch (const std::bad_alloc&) {
        engine::log("[JsonParser] parse failed: out of memory");
        return nullptr;
    }
}

// Walks the tree straight into the library's compact writer.
class TreeWriter {
public:
    TreeWriter() : writer_(buffer_) {}

    bool writeTop(engine::Ref* obj) {
        const Kind kind = kindOf(obj);
        if (kind == Kind::other) return false;
        return write(obj, kind, 0);
    }

    std::string text() const { return std::string(buffer_.GetString(), buffer_.GetSize()); }

private:
    enum class Kind { dictionary, array, string, integer, real, other };

    static Kind kindOf(const engine::Ref* obj) {
        if (!obj) return Kind::other;
        // Exact types first: far cheaper than a cast; subclasses fall through.
        const std::type_info& type = typeid(*obj);
        if (&type == &typeid(engine::String)) return Kind::string;
        if (&type == &typeid(engine::Integer)) return Kind::integer;
        if (&type == &typeid(engine::Dictionary)) return Kind::dictionary;
        if (&type == &typeid(engine::Array)) return Kind::array;
        if (&type == &typeid(engine::Double)) return Kind::real;
        if (engine::is<engine::String>(obj)) return Kind::string;
        if (engine::is<engine::Integer>(obj)) return Kind::integer;
        if (engine::is<engine::Dictionary>(obj)) return Kind::dictionary;
        if (engine::is<engine::Array>(obj)) return Kind::array;
        if (engine::is<engine::Double>(obj)) return Kind::real;
        return Kind::other;
    }

    // depth counts the containers open around obj.
    bool write(engine::Ref* obj, Kind kind, int depth) {
        switch (kind) {
            case Kind::string: {
                const std::string& s = static_cast<engine::String*>(obj)->str();
                return writer_.String(s.data(), static_cast<SizeType>(s.size()));
            }
            case Kind::integer:
                return writer_.Int(static_cast<engine::Integer*>(obj)->getValue());
            case Kind::real:
                // A non-finite real has no JSON form: the write fails.
                return writer_.Double(static_cast<engine::Double*>(obj)->getValue());
            case Kind::dictionary: {
                if (!enter(depth)) return false;
                bool ok = writer_.StartObject();
                static_cast<const engine::Dictionary*>(obj)->forEachConst(
                    [&](const std::string& key, engine::Ref* value) {
                        if (!ok) return;
                        ok = writer_.Key(key.data(), static_cast<SizeType>(key.size())) &&
                             writeMember(value, depth + 1);
                    });
                return ok && writer_.EndObject();
            }
            case Kind::array: {
                if (!enter(depth)) return false;
                if (!writer_.StartArray()) return false;
                for (engine::Ref* element : *static_cast<engine::Array*>(obj))
                    if (!writeMember(element, depth + 1)) return false;
                return writer_.EndArray();
            }
            case Kind::other:
                break;
        }
        return writer_.Null();
    }

    bool writeMember(engine::Ref* obj, int depth) { return write(obj, kindOf(obj), depth); }

    // A tree deeper than any read one, or one that holds itself, is refused
    // before the walk can run out of stack.
    static bool enter(int depth) {
        if (depth < JsonParser::kMaxDepth) return true;
        engine::log("[JsonParser] write failed: containers nested deeper than %d levels", JsonParser::kMaxDepth);
        return false;
    }

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace

engine::Ref* JsonParser::parseToObject(const char* text) {
    if (!text) return nullptr;
    return parseGuarded(text, std::strlen(text), true);
}

engine::Ref* JsonParser::parseToObject(const char* text, std::size_t length) {
    if (!text) return nullptr;
    const void* zero = std::memchr(text, '\0', length);
    if (zero) return parseGuarded(text, static_cast<std::size_t>(static_cast<const char*>(zero) - text), true);
    return parseGuarded(text, length, false);
}

engine::Dictionary* JsonParser::parseToDictionary(const char* text) {
    return engine::as<engine::Dictionary>(parseToObject(text));
}

engine::Dictionary* JsonParser::parseToDictionary(const char* text, std::size_t length) {
    return engine::as<engine::Dictionary>(parseToObject(text, length));
}

std::string JsonParser::writeFromObject(engine::Ref* object) {
    try {
        TreeWriter writer;
        if (!writer.writeTop(object)) return std::string();
        return writer.text();
    } catch (const std::bad_alloc&) {
        engine::log("[JsonParser] write failed: out of memory");
        return std::string();
    }
}
