/*
 * Checks the signed envelope that Sign builds and verifies. A signature is the lower-case hex MD5
 * digest between two @@@ markers, taken over the key followed by the whole text with 32 zeros
 * where the digest goes. Envelopes come from packWith and signWith, or from Signed, which computes
 * the digest on its own so that checkWith is not judged only by its own signing code. Tests that
 * pass kKey do not depend on the built-in key, which pack and check use.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "backbone/pelu_login/Md5.h"
#include "backbone/pelu_login/Sign.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

namespace {

constexpr const char* kKey = "K3y-9_abc";
const std::string kZeros(32, '0');

// An answer signed under key the way the gateway signs: the digest of the
// constant and the text with zeros in the signature.
std::string Signed(const std::string& before, const std::string& after, const std::string& key = kKey) {
    // The key is only hashed and never appears in the result. The 32 zeros match the digest's
    // length, so filling them in moves nothing else in the text.
    std::string digest = Md5::HexDigest(key + before + "@@@" + kZeros + "@@@" + after);
    return before + "@@@" + digest + "@@@" + after;
}

// Leaves digits and @@@ alone, so a whole 38-character signature can be passed through.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

TEST(SignTest, EnvelopeHasTheGatewaysExactTextForAKnownTimeAndConstant) {
    // The time and the key are fixed, so the whole text can be compared literally. A change in
    // member order or spacing would also change the digest.
    std::string envelope = Sign::packWith("{\"du_id\":\"u1\",\"app_id\":\"velto\"}", "fb-7", "ko_kr", "velto",
                                          "1700000000", kKey);
    EXPECT_EQ(
        envelope,
        "{\"sign\":\"@@@0cab802ca9e832f8ef7376299aeec987@@@\",\"locale\":\"ko_kr\",\"timestamp\":1700000000,"
        "\"data\":{\"du_id\":\"u1\",\"app_id\":\"velto\"},\"session_id\":\"fb-7\",\"game_id\":\"velto\","
        "\"platform\":\"ios\"}");
    EXPECT_TRUE(Sign::checkWith(envelope, kKey));
    EXPECT_FALSE(Sign::checkWith(envelope, "K3y-9_abd"));
}

TEST(SignTest, EnvelopeTextsCannotAddMembers) {
    // Unescaped, the quote would close the locale and add a second platform member.
    std::string locale = "ko\",\"platform\":\"android";
    std::string sid = "a\\\"b\n\x01";
    std::string envelope = Sign::packWith("{}", sid, locale, "velto\"}", "12", kKey);
    engine::Dictionary* parsed = JsonParser::parseToDictionary(envelope.c_str());
    ASSERT_NE(parsed, nullptr) << envelope;
    // The seven are sign, locale, timestamp, data, session_id, game_id and platform.
    EXPECT_EQ(parsed->count(), 7u);
    auto text = [&](const char* key) {
        auto* value = engine::as<engine::String>(parsed->objectForKey(key));
        return value ? value->str() : std::string("(missing)");
    };
    EXPECT_EQ(text("locale"), locale);
    EXPECT_EQ(text("session_id"), sid);
    EXPECT_EQ(text("game_id"), "velto\"}");
    EXPECT_EQ(text("platform"), "ios");
    EXPECT_TRUE(Sign::checkWith(envelope, kKey));
    engine::AutoreleasePool::drainMain();
}

TEST(SignTest, EnvelopeTimeStampIsTheCurrentSecondAsANumber) {
    long long before = static_cast<long long>(std::time(nullptr));
    long long stamp = std::stoll(Sign::getTimeStamp());
    EXPECT_GE(stamp, before);
    // Two seconds of slack let the clock tick between the two readings.
    EXPECT_LE(stamp, before + 2);
    std::string envelope = Sign::pack("{}", "", "ko_kr", "velto");
    EXPECT_NE(envelope.find(",\"timestamp\":" + std::to_string(stamp)), std::string::npos);
    EXPECT_TRUE(Sign::check(envelope));
}

TEST(SignTest, MatchFindsTheFirstSignatureOnly) {
    // The first marker starts at 1 and the signature takes 3 + 32 + 3 = 38 characters, so the pair
    // is (1, 39) with an exclusive end.
    std::string text = "x@@@" + std::string(32, 'a') + "@@@y@@@" + std::string(32, 'b') + "@@@";
    EXPECT_EQ(Sign::isSignMatch(text), std::make_pair(1, 39));
    EXPECT_EQ(Sign::isSignMatch("@@@" + std::string(31, 'a') + "@@@"), std::make_pair(-1, -1));
    EXPECT_EQ(Sign::isSignMatch("@@@" + std::string(32, 'g') + "@@@"), std::make_pair(-1, -1));
    EXPECT_EQ(Sign::isSignMatch("no markers"), std::make_pair(-1, -1));
    // Upper-case digits are a signature, though never a valid one.
    EXPECT_EQ(Sign::isSignMatch("@@@" + std::string(32, 'F') + "@@@"), std::make_pair(0, 38));
}

TEST(SignTest, CheckAcceptsOnlyTheLowerCaseDigestOfTheFirstSignature) {
    const std::string before = "{\"sign\":\"";
    const std::string after = "\",\"data\":{\"play_app_ids\":[]}}";
    const std::string good = Signed(before, after);
    std::string wrong_digit = good;
    // Skips the three @ signs to the first digit and always changes it: a 0 becomes 1, all others
    // become 0.
    wrong_digit[before.size() + 3] = wrong_digit[before.size() + 3] == '0' ? '1' : '0';
    std::string short_digits = good;
    short_digits.erase(before.size() + 3, 1);

    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"signed", good, true},
        {"one digit wrong", wrong_digit, false},
        {"upper-case digits", before + Upper(good.substr(before.size(), 38)) + after, false},
        {"31 digits", short_digits, false},
        {"no markers", "{\"data\":{\"play_app_ids\":[]}}", false},
        {"placeholder left", before + Sign::kPlaceholder + after, false},
        {"valid signature after an invalid first one", "@@@" + kZeros + "@@@" + Signed(before, after), false},
        {"text changed after signing", good + " ", false},
        {"another constant", Signed(before, after, "otherkey1"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Sign::checkWith(c.text, kKey), c.valid) << c.name;
}

TEST(SignTest, SignWithFillsTheFirstSignatureOnly) {
    std::string text = "a" + std::string(Sign::kPlaceholder) + "b" + Sign::kPlaceholder;
    std::string signed_text = Sign::signWith(text, kKey);
    // The second placeholder stays in the text and is hashed as ordinary content.
    EXPECT_TRUE(Sign::checkWith(signed_text, kKey));
    // 39 is the letter b plus the 38-character placeholder.
    EXPECT_EQ(signed_text.substr(signed_text.size() - 39), "b" + std::string(Sign::kPlaceholder));
    EXPECT_EQ(Sign::signWith("unsigned", kKey), "unsigned");
}

TEST(SignTest, BuildConstantIsNineCharacters) {
    EXPECT_EQ(std::string(Sign::signingKey()).size(), 9u);
}
