#pragma once

#include <string>
#include <utility>

// The signed envelopes of the login gateway. A signature is 32 hexadecimal
// digits between "@@@" markers: the MD5 of the signing constant followed by
// the whole text with those digits set to "0". The signing constant is a
// setting of the build.
class Sign {
public:
    static constexpr const char* kPlaceholder = "@@@00000000000000000000000000000000@@@";
    static constexpr int kDigits = 32;

    // Seconds since 1970-01-01 00:00 UTC, in decimal.
    static std::string getTimeStamp();

    // The signed envelope of data (JSON text, put in as it is): "sign",
    // "locale", "timestamp" (a number), "data", "session_id" (sid),
    // "game_id" and "platform" ("ios"), in this order, without blanks.
    // The texts are written as JSON strings, escaped where they need it.
    static std::string pack(const std::string& data, const std::string& sid, const std::string& locale,
                            const std::string& game_id);
    // The same with a given time stamp (decimal digits) and constant.
    static std::string packWith(const std::string& data, const std::string& sid, const std::string& locale,
                                const std::string& game_id, const std::string& timestamp,
                                const std::string& key);

    // Start and end offsets of the first "@@@" + 32 hexadecimal digits +
    // "@@@" in text; (-1, -1) when there is none.
    static std::pair<int, int> isSignMatch(const std::string& text);

    // Whether the first signature of text is its digest (lower-case digits)
    // under the build's constant, or under key.
    static bool check(const std::string& text);
    static bool checkWith(const std::string& text, const std::string& key);

    // text with the digits of its first signature set to its digest under
    // key; unchanged when it has no signature.
    static std::string signWith(const std::string& text, const std::string& key);

    // The build's signing constant.
    static const char* signingKey();
};
