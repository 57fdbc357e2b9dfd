#include "backbone/json_parser/pm_extention/JsonParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/rapidjson.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/platform/Platform.h"

namespace {

void logRawControl() {
    engine::log("[Reader] ParseString() - error: Incorrect unescaped character in string");
    engine::log("replace to ' '(0x20) ");
}

// Quotes, backslashes and raw control characters: the bytes that change what
// the stream knows about strings.
struct SpecialBytes {
    bool table[256] = {};
    constexpr SpecialBytes() {
        for (int c = 1; c < 0x20; ++c) table[c] = true;
        table[static_cast<unsigned char>('"')] = true;
        table[static_cast<unsigned char>('\\')] = true;
    }
};
constexpr SpecialBytes kSpecial;

// Bytes of slack after the text's terminating zero, so that the scans below
// may read a whole word at a time.
constexpr std::size_t kWord = sizeof(std::uint64_t);

// One high bit for each byte of w that is a quote, a backslash or below 0x20.
// Bits above the lowest may be false; the lowest one is always right.
std::uint64_t specialMask(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const std::uint64_t quote = w ^ (ones * '"');
    const std::uint64_t slash = w ^ (ones * '\\');
    return (((quote - ones) & ~quote) | ((slash - ones) & ~slash) | ((w - ones * 0x20) & ~w)) & highs;
}

// The reader's input, parsed in place: strings are decoded over their own
// text in a copy of the document, which spares the reader its scratch stack.
//
// The stream follows strings as the reader consumes them, so that a raw
// control character inside a string (data files hold raw line breaks and
// tabs in texts) reads as a blank instead of failing the read, without a
// pass of its own. The reader takes every byte exactly once, so each
// replacement is logged once. Outside strings raw control characters pass
// through: white space stays white space and anything else still fails.
// Decoded text never overtakes the bytes still to be read.
class TextStream {
public:
    using Ch = char;

    explicit TextStream(char* text) : src_(text), begin_(text) {}

    Ch Peek() const {
        const Ch c = *src_;
        if (RAPIDJSON_UNLIKELY(static_cast<unsigned char>(c) < 0x20) && c != '\0' && inString_ &&
            src_ != escaped_)
            return ' ';
        return c;
    }

    Ch Take() {
        char* at = src_++;
        const Ch c = *at;
        if (RAPIDJSON_UNLIKELY(kSpecial.table[static_cast<unsigned char>(c)])) return takeSpecial(c, at);
        return c;
    }

    std::size_t Tell() const { return static_cast<std::size_t>(src_ - begin_); }
    const char* begin() const { return begin_; }

    Ch* PutBegin() { return dst_ = src_; }
    void Put(Ch c) { *dst_++ = c; }
    void Flush() {}
    std::size_t PutEnd(Ch* begin) { return static_cast<std::size_t>(dst_ - begin); }

    // Moves the run of plain string bytes at the read position (no quote, no
    // backslash, no control character) to the write position in one go; the
    // reader handles the byte that ends the run. Plain bytes change nothing
    // the stream follows.
    void copyPlainRun() {
        char* src = src_;
        char* dst = dst_;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        for (;;) {
            std::uint64_t w;
            std::memcpy(&w, src, kWord);
            const std::uint64_t special = specialMask(w);
            if (special) {
                const std::size_t plain = static_cast<std::size_t>(__builtin_ctzll(special)) / 8;
                if (dst != src) std::memmove(dst, src, plain);
                src += plain;
                dst += plain;
                break;
            }
            // w is already loaded, so an overlapping store is harmless.
            if (dst != src) std::memcpy(dst, &w, kWord);
            src += kWord;
            dst += kWord;
        }
#else
        while (!kSpecial.table[static_cast<unsigned char>(*src)]) *dst++ = *src++;
#endif
        src_ = src;
        dst_ = dst;
    }

    // White space between values; never inside a string.
    void skipBlanks() {
        while (*src_ == ' ' || *src_ == '\n' || *src_ == '\r' || *src_ == '\t') ++src_;
    }

private:
    Ch takeSpecial(Ch c, const char* at) {
        if (at == escaped_) return c;  // the byte after a backslash, a quote included
        if (c == '"') {
            inString_ = !inString_;
            return c;
        }
        if (!inString_) return c;
        if (c == '\\') {
            escaped_ = at + 1;
            return c;
        }
        logRawControl();
        return ' ';
    }

    char* src_;
    char* begin_;
    char* dst_ = nullptr;
    const char* escaped_ = nullptr;
    bool inString_ = false;
};

}  // namespace

namespace rapidjson {
// The reader works on the stream itself rather than on local copies: faster
// here, and the tree builder can see where a number ended.
template <>
struct StreamTraits<TextStream> {
    enum { copyOptimization = 0 };
};

// The library's hooks for fast white space and string scanning, which it
// fills in for its own streams, filled in for ours.
template <>
inline void SkipWhitespace(TextStream& is) {
    is.skipBlanks();
}

template <>
template <>
inline void GenericReader<UTF8<>, UTF8<>, CrtAllocator>::ScanCopyUnescapedString(TextStream& is,
                                                                                 TextStream&) {
    is.copyPlainRun();
}
}  // namespace rapidjson

namespace {

using rapidjson::SizeType;

bool isJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

void logParseError(rapidjson::ParseErrorCode code, std::size_t offset) {
    engine::log("[JsonParser] parse error at offset %zu: %s", offset, rapidjson::GetParseError_En(code));
}

// Builds the container tree from the reader's events. A container is made
// when it closes, with its values collected until then, so arrays get their
// exact size at once; the finished tree is the same as if each container
// had been stored into its parent when it opened, since nothing else enters
// the parent meanwhile.
//
// Every object made is held by one reference in made_ besides its parent's,
// so a failed read frees the partial tree at once and a good one hands each
// object to the autorelease pool.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    enum class Stop { none, tooDeep, realTooBig };

    TreeBuilder(const TextStream& stream, std::size_t textLength) : stream_(stream) {
        // Data text holds about one value in every twenty bytes.
        made_.reserve(textLength / 16 + 4);
        values_.reserve(64);
        open_.reserve(16);
    }

    ~TreeBuilder() {
        for (engine::Ref* obj : made_) obj->release();
    }

    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // Autoreleases the tree and answers its root.
    engine::Ref* finish() {
        engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
        for (engine::Ref* obj : made_) pool.add(obj);
        made_.clear();
        return root_;
    }

    Stop stop() const { return stop_; }

    bool Null() { return skip(); }
    bool Bool(bool b) { return add(new engine::Integer(b ? 1 : 0)); }
    bool Int(int i) { return add(new engine::Integer(i)); }
    bool Uint(unsigned u) {
        return u <= static_cast<unsigned>(INT32_MAX) ? add(new engine::Integer(static_cast<int>(u))) : skip();
    }
    bool Int64(std::int64_t) { return skip(); }
    bool Uint64(std::uint64_t) { return skip(); }

    // Reals, and also whole numbers beyond 64 bits, which must be left out
    // like every whole number outside 32 bits: the number's own text tells.
    bool Double(double) {
        const char* text = stream_.begin();
        const std::size_t end = stream_.Tell();
        std::size_t start = end;
        while (start > 0 && isNumberChar(text[start - 1])) --start;
        std::string number(text + start, end - start);
        if (number.find_first_of(".eE") == std::string::npos) return skip();
        // Correctly rounded, unlike the reader's quick conversion.
        const double value = std::strtod(number.c_str(), nullptr);
        if (std::isinf(value)) {
            stop_ = Stop::realTooBig;
            return false;
        }
        return add(new engine::Double(value));
    }

    bool String(const char* text, SizeType length, bool) {
        return add(new engine::String(std::string(text, length)));
    }

    // Parsed in place, a member name stays in the document's copy until the
    // read ends: the name is kept as a view and copied once, into its
    // dictionary.
    bool Key(const char* text, SizeType length, bool) {
        if (keyCount_ == keys_.size()) keys_.emplace_back();
        keys_[keyCount_++] = std::string_view(text, length);
        return true;
    }

    bool StartObject() { return open(true); }
    bool EndObject(SizeType) {
        const Open top = open_.back();
        open_.pop_back();
        auto* dict = new engine::Dictionary;
        made_.push_back(dict);
        dict->reserve(values_.size() - top.firstValue);
        for (std::size_t i = top.firstValue, k = top.firstKey; i < values_.size(); ++i, ++k)
            dict->setObject(values_[i], std::string(keys_[k]));
        values_.resize(top.firstValue);
        keyCount_ = top.firstKey;
        return place(dict);
    }

    bool StartArray() { return open(false); }
    bool EndArray(SizeType) {
        const Open top = open_.back();
        open_.pop_back();
        auto* array = new engine::Array;
        made_.push_back(array);
        array->reserve(values_.size() - top.firstValue);
        for (std::size_t i = top.firstValue; i < values_.size(); ++i) array->addObject(values_[i]);
        values_.resize(top.firstValue);
        return place(array);
    }

private:
    struct Open {
        std::size_t firstValue;
        std::size_t firstKey;
        bool dict;
    };

    bool open(bool dict) {
        if (open_.size() >= static_cast<std::size_t>(JsonParser::kMaxDepth)) {
            stop_ = Stop::tooDeep;
            return false;
        }
        open_.push_back(Open{values_.size(), keyCount_, dict});
        return true;
    }

    // A scalar; the caller lets only an object or an array be the root.
    bool add(engine::Ref* obj) {
        made_.push_back(obj);
        if (open_.empty()) return false;
        values_.push_back(obj);
        return true;
    }

    // A closed container goes to the open one around it or is the root.
    bool place(engine::Ref* container) {
        if (open_.empty()) {
            root_ = container;
            return true;
        }
        values_.push_back(container);
        return true;
    }

    // A value that is left out takes its member name with it.
    bool skip() {
        if (!open_.empty() && open_.back().dict) --keyCount_;
        return true;
    }

    const TextStream& stream_;
    std::vector<engine::Ref*> made_;
    std::vector<engine::Ref*> values_;    // values of the open containers, in order
    std::vector<std::string_view> keys_;  // member names of their values
    std::size_t keyCount_ = 0;
    std::vector<Open> open_;
    engine::Ref* root_ = nullptr;
    Stop stop_ = Stop::none;
};

// Reads text[0, length), which holds no zero byte, in place: its bytes are
// used up. text[length] and the kWord bytes after it are zero.
engine::Ref* readTreeInPlace(char* text, std::size_t length) {
    TextStream stream(text);
    TreeBuilder builder(stream, length);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseInsituFlag>(stream, builder);
    if (result) return builder.finish();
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

// text[0, length) holds no zero byte; the text itself is not changed.
engine::Ref* readTree(const char* text, std::size_t length) {
    std::unique_ptr<char[]> copy(new char[length + 1 + kWord]);
    std::memcpy(copy.get(), text, length);
    std::memset(copy.get() + length, 0, 1 + kWord);
    return readTreeInPlace(copy.get(), length);
}

// Whether the text's root may be read: an object or an array after blanks.
bool rootIsContainer(const char* text, std::size_t length) {
    std::size_t first = 0;
    while (first < length && isJsonBlank(text[first])) ++first;
    if (first == length) {
        logParseError(rapidjson::kParseErrorDocumentEmpty, first);
        return false;
    }
    if (text[first] != '{' && text[first] != '[') {
        engine::log(
            "[JsonParser] parse error at offset %zu: The document root must be either object or array.",
            first);
        return false;
    }
    return true;
}

// The read, with running out of memory reported as a failed read.
template <class Read>
engine::Ref* guarded(Read read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        engine::log("[JsonParser] parse failed: out of memory");
        return nullptr;
    }
}

engine::Ref* parseGuarded(const char* text, std::size_t length) {
    return guarded(
        [&]() -> engine::Ref* { return rootIsContainer(text, length) ? readTree(text, length) : nullptr; });
}

// The length of the text up to its first zero byte, if any.
std::size_t untilZero(const char* text, std::size_t length) {
    const void* zero = std::memchr(text, '\0', length);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : length;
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
        engine::log("[JsonParser] write failed: containers nested deeper than %d levels",
                    JsonParser::kMaxDepth);
        return false;
    }

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace

engine::Ref* JsonParser::parseToObject(const char* text) {
    if (!text) return nullptr;
    return parseGuarded(text, std::strlen(text));
}

engine::Ref* JsonParser::parseToObject(const char* text, std::size_t length) {
    if (!text) return nullptr;
    // A zero byte ends the text as it does for a terminated one.
    return parseGuarded(text, untilZero(text, length));
}

engine::Ref* JsonParser::parseToObjectInPlace(std::string& buffer, std::size_t offset, std::size_t length) {
    if (offset > buffer.size()) return nullptr;
    length = untilZero(buffer.data() + offset, std::min(length, buffer.size() - offset));
    return guarded([&]() -> engine::Ref* {
        if (!rootIsContainer(buffer.data() + offset, length)) return nullptr;
        // The end and the scans' slack: zeros after the text, in room the
        // buffer mostly has already.
        buffer.resize(offset + length);
        buffer.resize(offset + length + 1 + kWord, '\0');
        return readTreeInPlace(&buffer[offset], length);
    });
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
