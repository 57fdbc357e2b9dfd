/*
 * Checks how analytics parameters become text and what the desktop bridge writes to its log file.
 * The log test points the shared writable path at a temporary folder, makes three calls, and
 * parses the file back line by line. Because that path is global state, it is restored before any
 * assertion can leave the test.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"
#include "support/PlatformCapture.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/analytics/desktop/desktop_analytics_bridge.h"
#include "support/TempDir.h"

namespace {

TEST(AnalyticsBridgeTest, ParameterValuesTravelAsText) {
    testing_support::PlatformCapture capture;
    auto parameters = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    parameters->setObject(engine::Integer::create(1), "new");
    parameters->setObject(engine::String::create("p_quiz_1"), "hint");
    parameters->setObject(engine::Double::create(0.1), "ratio");
    // A list has no text form here, so the entry is dropped and its key is logged. The other three
    // entries still get through.
    parameters->setObject(engine::Array::create(), "list");
    const AnalyticsBridge::Parameters texts = AnalyticsBridge::ParametersFromDictionary(parameters.get());
    EXPECT_EQ(texts, (AnalyticsBridge::Parameters{{"new", "1"}, {"hint", "p_quiz_1"}, {"ratio", "0.1"}}));
    EXPECT_TRUE(capture.logged("\"list\""));
    EXPECT_TRUE(AnalyticsBridge::ParametersFromDictionary(nullptr).empty());
}

TEST(AnalyticsBridgeTest, ApiKeyIsTwentyCapitalsAndDigits) {
    const std::string key = AnalyticsBridge::ApiKey();
    EXPECT_EQ(key.size(), 20u);
    // The cast matters because isupper and isdigit are undefined for negative char values.
    for (char c : key)
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                    std::isdigit(static_cast<unsigned char>(c)))
            << key;
}

TEST(DesktopAnalyticsBridgeTest, AppendsOneJsonLinePerCall) {
    testing_support::TempDir temp("analytics_test");
    ASSERT_FALSE(temp.path().empty());
    const char* folder = temp.path().c_str();
    auto& files = engine::FileUtils::shared();
    const std::string saved = files.writablePath();
    files.setWritablePath(folder);
    {
        // The inner scope destroys the bridge before the file is read, so nothing can remain in an
        // open stream.
        DesktopAnalyticsBridge bridge;
        bridge.StartSession(AnalyticsBridge::ApiKey());
        bridge.LogEvent("ep1_new_game", {{"new", "1"}});
        bridge.LogEvent("KakaoLink_Click");
    }
    // The log path is asked for while the writable path still points at the temporary folder.
    std::ifstream in(DesktopAnalyticsBridge::LogFilePath());
    std::string line;
    std::vector<engine::RefPtr<engine::Dictionary>> lines;
    while (std::getline(in, line)) lines.emplace_back(JsonParser::parseToDictionary(line.c_str()));
    // Comes before the ASSERT below, which returns from the test on failure and would leave later
    // tests writing to a folder of this one.
    files.setWritablePath(saved);

    ASSERT_EQ(lines.size(), 3u);
    // Gives an empty string for a null dictionary, a missing key or a value that is not text, so a
    // bad line fails the comparison without a null access.
    auto text = [](engine::Dictionary* dic, const char* key) {
        auto* value = dic ? engine::as<engine::String>(dic->objectForKey(key)) : nullptr;
        return value ? value->str() : std::string();
    };
    EXPECT_EQ(text(lines[0].get(), "call"), "start_session");
    // The session line shows that a session began but leaves the key out of the file.
    EXPECT_EQ(lines[0]->objectForKey("api_key"), nullptr);
    EXPECT_EQ(text(lines[1].get(), "name"), "ep1_new_game");
    EXPECT_EQ(text(engine::as<engine::Dictionary>(lines[1]->objectForKey("parameters")), "new"), "1");
    EXPECT_EQ(text(lines[2].get(), "name"), "KakaoLink_Click");
    // A call without parameters writes no "parameters" entry, not an empty one.
    EXPECT_EQ(lines[2]->objectForKey("parameters"), nullptr);
    // Only presence is checked, because the value changes from run to run.
    for (const auto& entry : lines) EXPECT_NE(entry->objectForKey("time"), nullptr);
}

}  // namespace
