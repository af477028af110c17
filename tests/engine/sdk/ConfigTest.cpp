/*
 * Loads configuration from temporary files, the shipped file and a made-up environment, then
 * checks the merged values and the messages. Sources apply in layers: files in the order given,
 * then environment variables. A rejected value yields a message and leaves the value from the
 * layer below. The environment is passed in as a lookup function, so the real variables of the
 * machine play no part in these tests.
 */
#include "engine/sdk/Config.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace furrow;
using ::testing::HasSubstr;

namespace {

const std::filesystem::path kShipped = std::filesystem::path(FURROW_CONTENT) / "config.json";

// The map is moved into the returned lambda, so the lookup owns its data and stays valid after
// this call.
EnvLookup envFrom(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        // An absent name gives nullopt rather than an empty string, which keeps "not set" apart
        // from "set to nothing". The explicit optional is needed because nullopt and a string have
        // no common type.
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

std::filesystem::path write(const testsupport::TempDir& dir, const std::string& name,
                            const std::string& text) {
    auto p = dir.path() / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before loadConfig() opens the file.
    std::ofstream(p) << text;
    return p;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l + "\n";
    }
    return out;
}

} // namespace

TEST(Config, ShippedFileSetsEverySettingCleanly) {
    ConfigLoad r = loadConfig({kShipped}, envFrom({}));
    // The messages are joined into the failure output, so a failing run shows what the loader
    // complained about.
    EXPECT_TRUE(r.messages.empty()) << joined(r.messages);
    EXPECT_FALSE(r.config.primaryAds.appId.empty());
    EXPECT_FALSE(r.config.primaryAds.rewardedUnit.empty());
    EXPECT_FALSE(r.config.push.appId.empty());
    EXPECT_EQ(r.config.pageAddresses().size(), 3u);
    EXPECT_FLOAT_EQ(r.config.localAds.fillRate, 0.9f);
}

TEST(Config, LaterFilesThenTheEnvironmentOverride) {
    testsupport::TempDir dir;
    auto over = write(dir, "over.json", R"({"localAds": {"fillRate": 0.25, "videoSeconds": 3}})");
    // videoSeconds is set in both layers, 3 in the file and 7.5 in the environment, and the
    // environment wins. fillRate is set only in the file, so 0.25 stays.
    ConfigLoad r =
        loadConfig({kShipped, over}, envFrom({{"FURROW_LOCAL_ADS_VIDEO_SECONDS", "7.5"},
                                              {"FURROW_LOCAL_ADS_ENABLED", "0"},
                                              {"FURROW_PAGES_STORE", "https://elsewhere.example.org/app"}}));
    EXPECT_TRUE(r.messages.empty()) << joined(r.messages);
    EXPECT_FLOAT_EQ(r.config.localAds.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(r.config.localAds.videoSeconds, 7.5f);
    EXPECT_FALSE(r.config.localAds.enabled);
    EXPECT_EQ(r.config.pages.store, "https://elsewhere.example.org/app");
    // Exact comparison works because 1.5 has an exact binary form.
    EXPECT_EQ(r.config.localAds.loadDelaySeconds, 1.5f); // from the shipped file
}

TEST(Config, BadValuesAreNamedAndTheEarlierValueKept) {
    struct Case {
        std::string json;
        std::string message;
    };
    // Each case must cause exactly one message, and the second string need only be a part of it.
    // The truncated JSON has 13 characters including the trailing space, so the error is placed at
    // column 14, just past the end. 1e999 is too large for a double, and 300 nested arrays exceed
    // the limit of 256 levels.
    const std::vector<Case> cases = {
        {R"({"localAds": {"fillRate": 1.5}})",
         "localAds.fillRate: expected a number from 0 to 1, got 1.5; keeping 0.9"},
        {R"({"localAds": {"loadDelaySeconds": -1}})",
         "localAds.loadDelaySeconds: expected a number of seconds"},
        {R"({"localAds": {"videoSeconds": 0}})",
         "localAds.videoSeconds: expected a number of seconds above 0"},
        {R"({"localAds": {"enabled": "yes"}})",
         "localAds.enabled: expected true or false, got \"yes\"; keeping true"},
        {R"({"localAds": {"seed": -3}})", "localAds.seed: expected a whole number"},
        {R"({"primaryAds": {"appId": "has space"}})",
         "primaryAds.appId: expected a non-empty id without spaces"},
        {R"({"primaryAds": {"units": {"rewarded": 12}}})",
         "primaryAds.units.rewarded: expected a non-empty id"},
        {R"({"pages": {"privacy": "http://www.example.com/p"}})",
         "pages.privacy: expected an https address, got \"http://www.example.com/p\" (not an https address); "
         "keeping \"https://www.example.com/furrowdale/privacy\""},
        {R"({"pages": {"store": "https://user@evil.example/x"}})", "(no valid host name)"},
        {R"({"localAds": {"fillrate": 0.5}})", "unknown setting 'localAds.fillrate'"},
        {R"({"pages": "https://www.example.com"})", "unknown setting 'pages'"},
        {R"([1, 2])", "expected a JSON object at the top"},
        {R"({"localAds": {"retrySeconds": 0}})",
         "localAds.retrySeconds: expected a number of seconds above 0, at most 3600, got 0; keeping 30"},
        {R"({"localAds": )", "malformed JSON at line 1, column 14"},
        {R"({"localAds": {"fillRate": 1e999}})", "malformed JSON: number overflow parsing '1e999'"},
        {"{\"localAds\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "nested deeper than 256 levels"},
    };
    // Loaded once as the baseline that every faulty case must fall back to.
    ConfigLoad shipped = loadConfig({kShipped}, envFrom({}));
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        auto bad = write(dir, "bad.json", c.json);
        ConfigLoad r = loadConfig({kShipped, bad}, envFrom({}));
        // Asserted because messages[0] is read next. A second message would mean that one mistake
        // was reported twice or had side effects.
        ASSERT_EQ(r.messages.size(), 1u) << c.json << "\n" << joined(r.messages);
        EXPECT_THAT(r.messages[0], HasSubstr("config " + bad.string() + ": ")) << c.json;
        EXPECT_THAT(r.messages[0], HasSubstr(c.message)) << c.json;
        // Nothing of the bad file got in.
        EXPECT_EQ(r.config.pageAddresses(), shipped.config.pageAddresses());
        EXPECT_EQ(r.config.localAds.fillRate, shipped.config.localAds.fillRate);
        EXPECT_EQ(r.config.primaryAds.appId, shipped.config.primaryAds.appId);
    }
}

TEST(Config, BadEnvironmentValueNamesTheVariable) {
    ConfigLoad r = loadConfig({kShipped}, envFrom({{"FURROW_LOCAL_ADS_FILL_RATE", "lots"}}));
    ASSERT_EQ(r.messages.size(), 1u) << joined(r.messages);
    // The message names both the variable and the setting, so the reader can find the source and
    // the key it stands for.
    EXPECT_EQ(r.messages[0], "environment FURROW_LOCAL_ADS_FILL_RATE: localAds.fillRate: expected a number "
                             "from 0 to 1, got \"lots\"; keeping 0.9");
    EXPECT_FLOAT_EQ(r.config.localAds.fillRate, 0.9f);
}

TEST(Config, FilesThatAreNoFilesAreReportedAndSkipped) {
    testsupport::TempDir dir;
    ConfigLoad shipped = loadConfig({kShipped}, envFrom({}));
    // The second path is a directory: it exists but cannot be read as a file. That differs from a
    // missing file, which has its own message.
    ConfigLoad r = loadConfig({kShipped, dir.path()}, envFrom({}));
    ASSERT_EQ(r.messages.size(), 1u) << joined(r.messages);
    EXPECT_EQ(r.messages[0], "config " + dir.path().string() + ": cannot be read; its settings are left out");
    EXPECT_EQ(r.config.pageAddresses(), shipped.config.pageAddresses());
}

TEST(Config, UnknownVariablesOfTheGameAreReported) {
    // The last argument lists the variable names that are present. HOME and FURROWS lack the
    // "FURROW_" prefix and are ignored, FILL_RATE is a known setting, and only the misspelt
    // FILLRATE is reported.
    ConfigLoad r = loadConfig({kShipped}, envFrom({{"FURROW_LOCAL_ADS_FILL_RATE", "0.5"}}),
                              {"HOME", "FURROW_LOCAL_ADS_FILL_RATE", "FURROW_LOCAL_ADS_FILLRATE", "FURROWS"});
    ASSERT_EQ(r.messages.size(), 1u) << joined(r.messages);
    EXPECT_THAT(r.messages[0], HasSubstr("environment FURROW_LOCAL_ADS_FILLRATE: unknown setting"));
    EXPECT_FLOAT_EQ(r.config.localAds.fillRate, 0.5f);
}

TEST(Config, MissingFileAndMissingIdsAreReported) {
    // With no file to supply values, settings without a default are reported by key. The push id
    // comes from the environment, so it must not be among them.
    ConfigLoad r = loadConfig({"/nonexistent/config.json"}, envFrom({{"FURROW_PUSH_APP_ID", "push-1"}}));
    std::string all = joined(r.messages);
    EXPECT_THAT(all, HasSubstr("config /nonexistent/config.json: missing file"));
    EXPECT_THAT(all, HasSubstr("no value for primaryAds.appId"));
    // The text also gives the variable that could supply the missing value.
    EXPECT_THAT(all, HasSubstr("FURROW_PRIMARY_ADS_UNITS_INTERSTITIAL_A"));
    EXPECT_THAT(all, HasSubstr("no value for pages.privacy"));
    EXPECT_THAT(all, ::testing::Not(HasSubstr("no value for push.appId")));
    EXPECT_EQ(r.config.push.appId, "push-1");
    // Unset pages are left out of the list instead of appearing as empty addresses.
    EXPECT_TRUE(r.config.pageAddresses().empty());
    // The offline networks still have their defaults.
    EXPECT_TRUE(r.config.localAds.enabled);
    EXPECT_GT(r.config.localAds.videoSeconds, 0);
}

TEST(Config, EnvironmentNamesFollowTheKeys) {
    // A dot and a capital inside a word both become an underscore, so "fillRate" turns into
    // "FILL_RATE" after the "FURROW_" prefix.
    EXPECT_EQ(configEnvName("localAds.fillRate"), "FURROW_LOCAL_ADS_FILL_RATE");
    EXPECT_EQ(configEnvName("primaryAds.units.interstitialB"), "FURROW_PRIMARY_ADS_UNITS_INTERSTITIAL_B");
    std::set<std::string> names;
    for (const auto& k : configKeys()) {
        // Because dots and capitals map to the same underscore, two different keys such as "a.bC"
        // and "a.b.c" would share a variable. insert() reports such a clash through its second
        // value.
        EXPECT_TRUE(names.insert(k.envName).second) << k.envName;
        EXPECT_FALSE(k.meaning.empty()) << k.key;
    }
    // The count is fixed here, so adding or removing a setting means updating this number.
    EXPECT_EQ(names.size(), 23u);
    EXPECT_TRUE(names.count("FURROW_WEB_TEXTURE_URL"));
}
