/*
 * Builds the login gateway's JSON envelope and signs or checks it through a fixed-width digest
 * slot inside the text itself. packWith() writes the envelope with a slot of zeros and passes it
 * to signWith(), which finds the slot with isSignMatch() and writes the digest over the zeros.
 * checkWith() finds the slot the same way but compares instead of writing. Both go through
 * digestOf(), so they hash identical bytes as long as only the slot's digits differ.
 */
#include "backbone/pelu_login/Sign.h"

#include <openssl/crypto.h>
#include <regex.h>

#include <ctime>

#include "backbone/pelu_login/Md5.h"

#ifndef PELU_LOGIN_SIGN_KEY
#error "PELU_LOGIN_SIGN_KEY is a build setting (game/CMakeLists.txt)"
#endif

namespace {

// POSIX basic syntax: "@@@", 32 hexadecimal digits, "@@@".
constexpr const char* kSignPattern = "@@@\\([0-9a-fA-F]\\{32\\}\\)@@@";
// Length of one "@@@" marker, the distance from a match's start to its digits: a match at 9 has
// its digits at 12 to 43.
constexpr std::size_t kMarker = 3;

// Owns the compiled pattern. regfree() may run only on an expression that regcomp() accepted, so
// the result is kept in compiled and tested before each use.
struct SignExpression {
    regex_t expression;
    bool compiled;
    SignExpression() : compiled(regcomp(&expression, kSignPattern, 0) == 0) {}
    ~SignExpression() {
        if (compiled) regfree(&expression);
    }
};

// Compiled on the first call and reused afterwards; C++ initialises a function-local static once
// even when several threads arrive together.
const SignExpression& signExpression() {
    static const SignExpression instance;
    return instance;
}

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes as they are.
void appendJsonString(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        // char may be signed: without the cast a UTF-8 byte such as 0xC3 could be negative, pass
        // the test below 0x20 and be escaped as a control character.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 0x0F]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

bool isDecimal(const std::string& text) {
    // An empty text would leave the JSON member without a value, so it does not count as a number.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The digest that signs text, whose signature starts at start.
std::string digestOf(std::string text, std::size_t start, const std::string& key) {
    // The digest cannot cover itself, so the slot is zeroed first; a placeholder and a finished
    // signature then give the same input. text is a copy, and the caller's string keeps its
    // digits.
    text.replace(start + kMarker, Sign::kDigits, Sign::kDigits, '0');
    return Md5::HexDigest(key + text);
}

}  // namespace

std::string Sign::getTimeStamp() {
    return std::to_string(static_cast<long long>(std::time(nullptr)));
}

const char* Sign::signingKey() {
    return PELU_LOGIN_SIGN_KEY;
}

std::string Sign::pack(const std::string& data, const std::string& sid, const std::string& locale,
                       const std::string& game_id) {
    return packWith(data, sid, locale, game_id, getTimeStamp(), signingKey());
}

std::string Sign::packWith(const std::string& data, const std::string& sid, const std::string& locale,
                           const std::string& game_id, const std::string& timestamp, const std::string& key) {
    // The signature member must stay first: signWith() fills the first match, so a similar pattern
    // inside data or sid is not mistaken for the slot.
    std::string envelope = "{\"sign\":";
    appendJsonString(envelope, kPlaceholder);
    envelope += ",\"locale\":";
    appendJsonString(envelope, locale);
    // A number, so only digits may stand there.
    envelope += ",\"timestamp\":";
    envelope += isDecimal(timestamp) ? timestamp : "0";
    envelope += ",\"data\":";
    envelope += data;
    envelope += ",\"session_id\":";
    appendJsonString(envelope, sid);
    envelope += ",\"game_id\":";
    appendJsonString(envelope, game_id);
    envelope += ",\"platform\":\"ios\"}";
    // Signing comes last because the digest covers the whole envelope; a byte changed afterwards
    // would make check() fail.
    return signWith(envelope, key);
}

std::pair<int, int> Sign::isSignMatch(const std::string& text) {
    const SignExpression& sign = signExpression();
    // A pattern that did not compile looks like a text without a signature: signWith() then
    // returns its input unchanged and checkWith() answers false.
    if (!sign.compiled) return {-1, -1};
    regmatch_t match[1];
    if (regexec(&sign.expression, text.c_str(), 1, match, 0) != 0) return {-1, -1};
    // rm_eo is one past the closing marker. An envelope from packWith() gives 9 and 47: 3 + 32 + 3
    // characters.
    return {static_cast<int>(match[0].rm_so), static_cast<int>(match[0].rm_eo)};
}

std::string Sign::signWith(const std::string& text, const std::string& key) {
    std::pair<int, int> match = isSignMatch(text);
    if (match.first < 0) return text;
    std::string digest = digestOf(text, static_cast<std::size_t>(match.first), key);
    // The slot has room for exactly kDigits characters; a digest of another length would move the
    // closing marker, so the text is returned as it came.
    if (digest.size() != static_cast<std::size_t>(kDigits)) return text;
    std::string signed_text = text;
    signed_text.replace(static_cast<std::size_t>(match.first) + kMarker, kDigits, digest);
    return signed_text;
}

bool Sign::check(const std::string& text) {
    return checkWith(text, signingKey());
}

bool Sign::checkWith(const std::string& text, const std::string& key) {
    std::pair<int, int> match = isSignMatch(text);
    if (match.first < 0) return false;
    std::size_t start = static_cast<std::size_t>(match.first);
    std::string expected = digestOf(text, start, key);
    // The comparison reads kDigits bytes from both buffers, so a digest of another length has to
    // be refused first.
    if (expected.size() != static_cast<std::size_t>(kDigits)) return false;
    // Constant time, so the answer's timing tells nothing about the digest.
    return CRYPTO_memcmp(text.data() + start + kMarker, expected.data(), kDigits) == 0;
}
