/*
 * Turns XML property list bytes into a PlistValue tree, and such a tree into reference-counted
 * engine objects. The file readers gather bytes and hand them to parsePlist, which checks the
 * document's outer shape and lets a Reader walk the elements recursively. The result reaches the
 * caller only when the whole walk succeeds; otherwise the first failure becomes the error text.
 * Object building is a separate recursive pass over the finished tree, so parsing itself creates
 * no engine object.
 */
#include "engine/image/Plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace engine {

// Linear scan, so the cost grows with the number of entries. The pointer refers into this value's
// own vector and is good only until that dictionary is changed or destroyed.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dictionary) return nullptr;
    for (const PlistEntry& e : dictionary)
        if (e.key == key) return &e.value;
    return nullptr;
}

// A string that is present but empty is returned as empty, not replaced by the fallback. Numbers
// and booleans are not converted: an integer 5 under the key gives the fallback.
std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v && v->type == Type::String ? v->text : fallback;
}

namespace {

using tinyxml2::XMLElement;

// Far deeper than any real plist; keeps hostile nesting off the stack.
constexpr int kMaxDepth = 128;

// Strips the whitespace around a number, which the number readers would otherwise refuse at the
// tail. Null, which GetText gives for an element without text, becomes an empty string.
std::string trimmed(const char* text) {
    if (!text) return {};
    const char* begin = text;
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
    return std::string(begin, end);
}

// Recursive descent over the element tree, with the error text as its only state. A false return
// stops every level above it, so the message kept is that of the element that failed. The output
// may then be half filled, and the caller has to discard it.
class Reader {
public:
    bool read(const XMLElement* element, PlistValue& out, int depth) {
        // The top value has depth 0 and each container adds one, so a value at depth 128 is still
        // read and one at 129 is refused.
        if (depth > kMaxDepth) return fail(element, "nesting too deep");
        const char* name = element->Name();
        if (std::strcmp(name, "dict") == 0) return readDictionary(element, out, depth);
        if (std::strcmp(name, "array") == 0) {
            out.type = PlistValue::Type::Array;
            for (const XMLElement* child = element->FirstChildElement(); child;
                 child = child->NextSiblingElement()) {
                // The element is built in place. The reference from back() holds during the
                // recursion because deeper calls grow only the child's own vectors, not this one.
                out.array.emplace_back();
                if (!read(child, out.array.back(), depth + 1)) return false;
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
            std::strcmp(name, "data") == 0) {
            out.type = PlistValue::Type::String;
            const char* text = element->GetText();
            out.text = text ? text : "";
            return true;
        }
        if (std::strcmp(name, "integer") == 0) return readInteger(element, out);
        if (std::strcmp(name, "real") == 0) return readReal(element, out);
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.type = PlistValue::Type::Boolean;
            out.boolean = name[0] == 't';
            return true;
        }
        return fail(element, std::string("unknown element <") + name + ">");
    }

    // Returns false in every case, so a caller can record the error and leave in one statement.
    bool fail(const XMLElement* element, const std::string& what) {
        error_ = "line " + std::to_string(element->GetLineNum()) + ": " + what;
        return false;
    }

    const std::string& error() const { return error_; }

private:
    bool readDictionary(const XMLElement* element, PlistValue& out, int depth) {
        out.type = PlistValue::Type::Dictionary;
        // Maps a key to its index in out.dictionary. An index stays right when the vector
        // reallocates, where a pointer would not. Keys a, b, a with values 1, 2, 3 end as a=3,
        // b=2.
        std::unordered_map<std::string, std::size_t> seen;
        for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) return fail(key, "dictionary value without a key");
            const XMLElement* value = key->NextSiblingElement();
            // Two keys in a row are caught here, so the message names the key lacking a value
            // instead of calling the second <key> an unknown element.
            if (!value || std::strcmp(value->Name(), "key") == 0)
                return fail(key, "dictionary key without a value");
            const char* keyText = key->GetText();
            std::string name = keyText ? keyText : "";
            PlistValue parsed;
            if (!read(value, parsed, depth + 1)) return false;
            auto found = seen.find(name);
            if (found != seen.end()) {
                out.dictionary[found->second].value = std::move(parsed);
            } else {
                seen.emplace(name, out.dictionary.size());
                out.dictionary.push_back(PlistEntry{std::move(name), std::move(parsed)});
            }
            // Steps onto the value; the loop's own advance then moves to the next key, so each
            // pass consumes a pair.
            key = value;
        }
        return true;
    }

    bool readInteger(const XMLElement* element, PlistValue& out) {
        std::string text = trimmed(element->GetText());
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
        // reject a good number.
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, 10);
        // The empty test is needed because strtoll stops at once on "", where *end is already the
        // terminator. Text such as "12px" fails on the leftover "p".
        if (text.empty() || *end != '\0') return fail(element, "bad integer \"" + text + "\"");
        if (errno == ERANGE) return fail(element, "integer out of range \"" + text + "\"");
        out.type = PlistValue::Type::Integer;
        out.integer = v;
        return true;
    }

    bool readReal(const XMLElement* element, PlistValue& out) {
        std::string text = trimmed(element->GetText());
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail(element, "bad real \"" + text + "\"");
        out.type = PlistValue::Type::Real;
        out.real = v;
        return true;
    }

    std::string error_;
};

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// One owned reference; containers retain what they are given, so each
// element is released once stored.
Ref* makeObject(const PlistValue& value) {
    switch (value.type) {
        case PlistValue::Type::String:
            return new String(value.text);
        case PlistValue::Type::Integer:
            // 3000000000 does not fit a 32-bit int and becomes the Double 3000000000.0; the cast
            // below would change its value.
            if (value.integer < INT_MIN || value.integer > INT_MAX)
                return new Double(static_cast<double>(value.integer));
            return new Integer(static_cast<int>(value.integer));
        case PlistValue::Type::Real:
            return new Double(value.real);
        case PlistValue::Type::Boolean:
            return new Integer(value.boolean ? 1 : 0);
        case PlistValue::Type::Array: {
            auto* array = new Array;
            array->reserve(value.array.size());
            for (const PlistValue& item : value.array) {
                Ref* obj = makeObject(item);
                array->addObject(obj);
                obj->release();
            }
            return array;
        }
        case PlistValue::Type::Dictionary: {
            auto* dict = new Dictionary;
            for (const PlistEntry& e : value.dictionary) {
                Ref* obj = makeObject(e.value);
                dict->setObject(obj, e.key);
                obj->release();
            }
            return dict;
        }
    }
    // Keeps the result non-null for a type outside the enum, since the container branches call
    // release() on it unchecked.
    return new String;
}

}  // namespace

bool parsePlist(const void* data, std::size_t size, PlistValue& out, std::string* error) {
    // Cleared before any check, so every early return leaves an empty value.
    out = PlistValue();
    if (!data || size == 0) {
        setError(error, "empty plist");
        return false;
    }
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(static_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS) {
        setError(error, std::string("malformed XML: ") + doc.ErrorStr());
        return false;
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        setError(error, "the root element is not <plist>");
        return false;
    }
    const XMLElement* top = root->FirstChildElement();
    // Counts elements only, so comments beside the value do no harm.
    if (!top || top->NextSiblingElement()) {
        setError(error, "<plist> must hold exactly one value");
        return false;
    }
    Reader reader;
    // Parsed into a local, so a failure halfway leaves no partial tree in out.
    PlistValue value;
    if (!reader.read(top, value, 0)) {
        setError(error, reader.error());
        return false;
    }
    out = std::move(value);
    return true;
}

bool readPlistFile(const std::string& path, PlistValue& out, std::string* error) {
    out = PlistValue();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        setError(error, "cannot open " + path);
        return false;
    }
    std::string bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before fclose.
    bool readFailed = std::ferror(f) != 0;
    std::fclose(f);
    if (readFailed) {
        setError(error, "cannot read " + path);
        return false;
    }
    return parsePlist(bytes.data(), bytes.size(), out, error);
}

// makeObject's single reference passes to the autorelease pool, so a caller that keeps the object
// must retain it.
Ref* objectFromPlist(const PlistValue& value) {
    return makeObject(value)->autorelease();
}

Dictionary* dictionaryFromPlist(const PlistValue& value) {
    if (!value.isDictionary()) return nullptr;
    // The cast holds because makeObject builds a Dictionary for this type, which the check above
    // has established.
    return static_cast<Dictionary*>(objectFromPlist(value));
}

Dictionary* dictionaryFromPlistFile(const std::string& name) {
    std::string bytes;
    if (!FileUtils::shared().getFileData(name, bytes)) return nullptr;
    PlistValue value;
    std::string error;
    if (!parsePlist(bytes.data(), bytes.size(), value, &error)) {
        log("cannot read plist %s: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    Dictionary* dict = dictionaryFromPlist(value);
    if (!dict) log("plist %s does not hold a dictionary", name.c_str());
    return dict;
}

}  // namespace engine
