/*
 * Builds the configuration from JSON files and environment variables, driven by one table of
 * settings. Each row ties a dotted key to a kind, which decides what values are accepted, and to
 * an accessor that reaches the member in Config. loadConfig runs a Loader over the files in order,
 * then the environment, then the check for missing settings. Both sources end in Loader::set,
 * which stores a good value or records a message. Environment names are derived from the keys, so
 * a new row is enough to make a setting readable from both.
 */
#include "engine/sdk/Config.h"

#include "engine/core/JsonInput.h"
#include "engine/core/World.h"
#include "engine/sdk/PageAddress.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>
#include <variant>

namespace furrow {

namespace {

using nlohmann::json;

// The kind selects both the check in apply and the accessor type used there: Id, Page and Text
// need a std::string member, Flag a bool, Amount a double, Seed a std::uint32_t and the remaining
// kinds a float. A row that pairs a kind with another member type compiles, but std::get throws
// when a value is stored.
enum class Kind { Id, Page, Text, Flag, Seconds, PositiveSeconds, Fraction, Amount, Seed };

using Accessor = std::variant<std::string& (*)(Config&), float& (*)(Config&), double& (*)(Config&),
                              bool& (*)(Config&), std::uint32_t& (*)(Config&)>;

struct Setting {
    const char* key;
    Kind kind;
    Accessor access;
    const char* meaning;
    // Ids and pages have no default: a run without them is reported.
    bool required() const { return kind == Kind::Id || kind == Kind::Page; }
};

// The setting's member, as a plain function so that the table needs no captures.
template <class F>
Accessor memberOf(F member) {
    using T = std::remove_reference_t<decltype(member(std::declval<Config&>()))>;
    // T comes from what the lambda returns, which is why the lambdas in the table are declared
    // auto&. With plain auto they would return a copy and this cast would not compile.
    return static_cast<T& (*)(Config&)>(member);
}

// Built on first use and then kept, so pointers to its rows stay valid. Row order is also the
// order of configKeys(), of reading the environment and of the missing-value messages. A key must
// not double as the group name of other keys, because walk looks for a setting first and would
// never descend.
const std::vector<Setting>& settings() {
    static const std::vector<Setting> table = {
        {"primaryAds.appId", Kind::Id, memberOf([](Config & c) -> auto& { return c.primaryAds.appId; }),
         "primary ad network app id"},
        {"primaryAds.units.bannerTop", Kind::Id,
         memberOf([](Config & c) -> auto& { return c.primaryAds.bannerTopUnit; }), "unit of the top banner"},
        {"primaryAds.units.bannerBottom", Kind::Id,
         memberOf([](Config & c) -> auto& { return c.primaryAds.bannerBottomUnit; }),
         "unit of the bottom and bottom-left banners"},
        {"primaryAds.units.rectangle", Kind::Id,
         memberOf([](Config & c) -> auto& { return c.primaryAds.rectangleUnit; }),
         "unit of the medium-rectangle banner"},
        {"primaryAds.units.interstitialA", Kind::Id,
         memberOf([](Config & c) -> auto& { return c.primaryAds.interstitialUnitA; }),
         "unit of interstitial slots 1 and 2"},
        {"primaryAds.units.interstitialB", Kind::Id,
         memberOf([](Config & c) -> auto& { return c.primaryAds.interstitialUnitB; }),
         "unit of interstitial slot 3"},
        {"primaryAds.units.rewarded", Kind::Id,
         memberOf([](Config & c) -> auto& { return c.primaryAds.rewardedUnit; }),
         "unit of the reward-based video"},
        {"videoAds.gameId", Kind::Id, memberOf([](Config & c) -> auto& { return c.videoAds.gameId; }),
         "video ad network game id"},
        {"push.appId", Kind::Id, memberOf([](Config & c) -> auto& { return c.push.appId; }),
         "push service app id"},
        {"pages.store", Kind::Page, memberOf([](Config & c) -> auto& { return c.pages.store; }),
         "the game's store page (also the share text)"},
        {"pages.developer", Kind::Page, memberOf([](Config & c) -> auto& { return c.pages.developer; }),
         "the developer's store page"},
        {"pages.privacy", Kind::Page, memberOf([](Config & c) -> auto& { return c.pages.privacy; }),
         "the privacy-policy page"},
        {"web.textureUrl", Kind::Page, memberOf([](Config & c) -> auto& { return c.web.textureUrl; }),
         "the picture web surfaces fetch unless their scene data names one"},
        {"web.timeoutSeconds", Kind::PositiveSeconds,
         memberOf([](Config & c) -> auto& { return c.web.timeoutSeconds; }),
         "seconds a web picture may take before it is given up"},
        {"localAds.enabled", Kind::Flag, memberOf([](Config & c) -> auto& { return c.localAds.enabled; }),
         "offline ad networks fill at all (false: every load fails)"},
        {"localAds.loadDelaySeconds", Kind::Seconds,
         memberOf([](Config & c) -> auto& { return c.localAds.loadDelaySeconds; }),
         "seconds until a load succeeds or fails"},
        {"localAds.fillRate", Kind::Fraction,
         memberOf([](Config & c) -> auto& { return c.localAds.fillRate; }), "share of loads that fill"},
        {"localAds.retrySeconds", Kind::PositiveSeconds,
         memberOf([](Config & c) -> auto& { return c.localAds.retrySeconds; }),
         "seconds before the video network loads again after no fill"},
        {"localAds.interstitialSeconds", Kind::Seconds,
         memberOf([](Config & c) -> auto& { return c.localAds.interstitialSeconds; }),
         "countdown before an interstitial can be closed"},
        {"localAds.videoSeconds", Kind::PositiveSeconds,
         memberOf([](Config & c) -> auto& { return c.localAds.videoSeconds; }), "length of a video"},
        {"localAds.rewardAmount", Kind::Amount,
         memberOf([](Config & c) -> auto& { return c.localAds.rewardAmount; }),
         "reward amount a watched video reports"},
        {"localAds.rewardType", Kind::Text,
         memberOf([](Config & c) -> auto& { return c.localAds.rewardType; }),
         "reward type a watched video reports"},
        {"localAds.seed", Kind::Seed, memberOf([](Config & c) -> auto& { return c.localAds.seed; }),
         "seed of the fill draws"},
    };
    return table;
}

// The wording for rejected values. The limits named here are tested separately in apply, so a
// change to one needs a change to the other.
const char* expectation(Kind kind) {
    switch (kind) {
    case Kind::Id:
        return "a non-empty id without spaces";
    case Kind::Page:
        return "an https address";
    case Kind::Text:
        return "a non-empty text";
    case Kind::Flag:
        return "true or false";
    case Kind::Seconds:
        return "a number of seconds from 0 to 3600";
    case Kind::PositiveSeconds:
        return "a number of seconds above 0, at most 3600";
    case Kind::Fraction:
        return "a number from 0 to 1";
    case Kind::Amount:
        return "a number, 0 or more";
    case Kind::Seed:
        break;
    }
    return "a whole number from 0 to 4294967295";
}

// Accepts 1 to 256 bytes of visible ASCII. Spaces, tabs, line breaks and every byte of a
// multi-byte UTF-8 character are refused.
bool validId(const std::string& s) {
    if (s.empty() || s.size() > 256) {
        return false;
    }
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) {
            return false;
        }
    }
    return true;
}

// Describes the value in force, for the end of a rejection message. The Config is not const
// because the accessors return mutable references.
std::string current(const Setting& s, Config& c) {
    return std::visit(
        [&](auto access) -> std::string {
            const auto& v = access(c);
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v.empty() ? "no value" : "\"" + v + "\"";
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, float>) {
                char buf[32];
                // Writes the shortest text that reads back as the same float, so 0.1f shows as
                // 0.1. Through json it would be widened to double first and show as
                // 0.10000000149011612.
                auto r = std::to_chars(buf, buf + sizeof buf, v);
                return std::string(buf, r.ptr);
            } else {
                return json(v).dump();
            }
        },
        s.access);
}

// Stores the value when it fits the setting; otherwise returns false and changes nothing.
bool apply(const Setting& s, const json& v, Config& c, std::string& why) {
    switch (s.kind) {
    case Kind::Id:
    case Kind::Page:
    case Kind::Text: {
        if (!v.is_string()) {
            return false;
        }
        std::string text = v.get<std::string>();
        if (s.kind == Kind::Id && !validId(text)) {
            return false;
        }
        // why is handed on so that a reason written there ends up in the message that set builds.
        if (s.kind == Kind::Page && !isPageAddress(text, &why)) {
            return false;
        }
        if (s.kind == Kind::Text && text.empty()) {
            return false;
        }
        std::get<std::string& (*)(Config&)>(s.access)(c) = std::move(text);
        return true;
    }
    case Kind::Flag:
        if (!v.is_boolean()) {
            return false;
        }
        std::get<bool& (*)(Config&)>(s.access)(c) = v.get<bool>();
        return true;
    case Kind::Seed:
        // The integer test comes first, so 5.0 is refused as well as text. Unsigned values too
        // large for long long turn negative in the conversion and fail the check for less than 0;
        // the upper limit is the largest std::uint32_t.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 4294967295LL) {
            return false;
        }
        std::get<std::uint32_t& (*)(Config&)>(s.access)(c) = static_cast<std::uint32_t>(v.get<long long>());
        return true;
    case Kind::Seconds:
    case Kind::PositiveSeconds:
    case Kind::Fraction:
    case Kind::Amount: {
        if (!v.is_number()) {
            return false;
        }
        double d = v.get<double>();
        // The finite test matters for environment values, where strtod also accepts "inf" and
        // "nan".
        bool fits = std::isfinite(d) && d >= 0;
        if (s.kind == Kind::Seconds || s.kind == Kind::PositiveSeconds) {
            // Zero passes for Seconds but not for PositiveSeconds; 3600 passes for both.
            fits = fits && d <= 3600 && (s.kind == Kind::Seconds || d > 0);
        } else if (s.kind == Kind::Fraction) {
            fits = fits && d <= 1;
        } else {
            fits = fits && d <= 1e9;
        }
        if (!fits) {
            return false;
        }
        if (s.kind == Kind::Amount) {
            std::get<double& (*)(Config&)>(s.access)(c) = d;
        } else {
            std::get<float& (*)(Config&)>(s.access)(c) = static_cast<float>(d);
        }
        return true;
    }
    }
    return false;
}

// Carries the state of one load: the configuration as it stands, the problems found and the keys
// already given. Sources are applied in call order and a later good value replaces an earlier one,
// so readFile comes before readEnvironment, and reportMissing comes last.
class Loader {
  public:
    Config config;
    std::vector<std::string> messages;
    // Keys that got an accepted value from at least one source. A rejected value does not count,
    // so an id whose only value is bad is reported twice: once as bad and once as missing.
    std::set<std::string> given;

    void set(const Setting& s, const json& v, const std::string& source) {
        std::string why;
        std::string before = current(s, config);
        if (apply(s, v, config, why)) {
            given.insert(s.key);
            return;
        }
        // If one file sets localAds.fillRate to 0.5 and a later one to 2, the message reads
        // "expected a number from 0 to 1, got 2; keeping 0.5".
        messages.push_back(source + ": " + s.key + ": expected " + expectation(s.kind) + ", got " + v.dump() +
                           (why.empty() ? "" : " (" + why + ")") + "; keeping " + before);
    }

    // Joins nested names with dots, so a "web" object holding "timeoutSeconds" and a single member
    // named "web.timeoutSeconds" reach the same setting.
    void walk(const json& node, const std::string& prefix, const std::string& source) {
        for (const auto& [name, value] : node.items()) {
            std::string key = prefix.empty() ? name : prefix + "." + name;
            // Settings are looked up before groups: an object given where a value belongs goes to
            // set and is rejected with the expected form, instead of being walked.
            if (const Setting* s = find(key)) {
                set(*s, value, source);
            } else if (value.is_object() && isGroup(key)) {
                walk(value, key, source);
            } else {
                // An unknown object gives one message, not one for each member. A group name with
                // a value that is not an object also ends here.
                messages.push_back(source + ": unknown setting '" + key + "'");
            }
        }
    }

    void readFile(const ContentReader& reader, const std::string& file) {
        std::string source = "config " + file;
        std::string error;
        auto doc = readJsonInput(reader, file, error);
        if (!doc) {
            messages.push_back(source + ": " + error + "; its settings are left out");
            return;
        }
        // Without this check an array would be walked with its indexes as names, giving an
        // unknown-setting message for each element.
        if (!doc->is_object()) {
            messages.push_back(source + ": expected a JSON object at the top; its settings are left out");
            return;
        }
        walk(*doc, "", source);
    }

    // The names serve only to find unknown variables; values are fetched through env, setting by
    // setting. With no names passed, settings are still read but misspelt variables go unnoticed.
    void readEnvironment(const EnvLookup& env, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. Variables without the prefix are ignored silently.
            if (name.rfind("FURROW_", 0) == 0 && !findByEnvName(name)) {
                messages.push_back("environment " + name +
                                   ": unknown setting (docs/CONFIG.md lists the variables); ignored");
            }
        }
        for (const auto& s : settings()) {
            std::string name = configEnvName(s.key);
            // A variable that is set but empty is not treated as unset: for an id, a flag or a
            // number it is reported as a bad value.
            if (auto text = env(name)) {
                set(s, fromText(s.kind, *text), "environment " + name);
            }
        }
    }

    // Reads given, so it is meaningful only after every source has been applied. Settings other
    // than ids and pages keep their defaults without a message.
    void reportMissing() {
        for (const auto& s : settings()) {
            if (s.required() && !given.count(s.key)) {
                messages.push_back(std::string("config: no value for ") + s.key + " (" + s.meaning +
                                   "); set it in content/config.json or " + configEnvName(s.key));
            }
        }
    }

  private:
    static const Setting* findByEnvName(const std::string& name) {
        for (const auto& s : settings()) {
            if (name == configEnvName(s.key)) {
                return &s;
            }
        }
        return nullptr;
    }
    static const Setting* find(const std::string& key) {
        for (const auto& s : settings()) {
            if (key == s.key) {
                return &s;
            }
        }
        return nullptr;
    }
    static bool isGroup(const std::string& key) {
        // The dot limits the match to whole words: "web" is a group because of
        // "web.timeoutSeconds", while "we" is not. Inner levels such as "primaryAds.units" count
        // too.
        std::string prefix = key + ".";
        for (const auto& s : settings()) {
            if (std::string_view(s.key).substr(0, prefix.size()) == prefix) {
                return true;
            }
        }
        return false;
    }
    // Environment values are text; read them as the setting's kind, or keep the text so that
    // the message shows what was given.
    static json fromText(Kind kind, const std::string& text) {
        switch (kind) {
        case Kind::Flag:
            // The words must match exactly in lower case; "True" stays text and is then refused by
            // apply.
            if (text == "1" || text == "true" || text == "yes" || text == "on") {
                return true;
            }
            if (text == "0" || text == "false" || text == "no" || text == "off") {
                return false;
            }
            return text;
        case Kind::Seed: {
            long long n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The whole text must be consumed: "12x" stops at the x and stays text, as does a
            // number too large for long long. A negative number passes here and is refused by
            // apply.
            return ec == std::errc() && end == text.data() + text.size() ? json(n) : json(text);
        }
        case Kind::Seconds:
        case Kind::PositiveSeconds:
        case Kind::Fraction:
        case Kind::Amount: {
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            // "1.5s" leaves end before the last character and stays text. Empty text needs its own
            // test, because strtod then consumes nothing and end already equals the end of the
            // text.
            return !text.empty() && end == text.c_str() + text.size() ? json(d) : json(text);
        }
        default:
            return text;
        }
    }
};

} // namespace

// An underscore goes before a capital unless it starts the key or follows a dot, so
// "primaryAds.units.interstitialA" becomes FURROW_PRIMARY_ADS_UNITS_INTERSTITIAL_A. Each capital
// in a run is split off: "appID" would give APP_I_D. Keys such as "a.b" and "aB" would share one
// variable, so new keys must differ in more than that.
std::string configEnvName(const std::string& key) {
    std::string out = "FURROW_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c == '.') {
            out += '_';
        } else if (std::isupper(static_cast<unsigned char>(c)) && i > 0 && key[i - 1] != '.') {
            out += '_';
            out += c;
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

std::vector<ConfigKey> configKeys() {
    std::vector<ConfigKey> out;
    for (const auto& s : settings()) {
        out.push_back({s.key, configEnvName(s.key), s.meaning});
    }
    return out;
}

std::vector<std::string> Config::pageAddresses() const {
    std::vector<std::string> out;
    // web.textureUrl is not among these, so setting it does not add to the pages that may be
    // opened.
    for (const auto* p : {&pages.store, &pages.developer, &pages.privacy}) {
        if (!p->empty()) {
            out.push_back(*p);
        }
    }
    return out;
}

const Config& Config::of(const World& world) {
    // Static because a reference is returned, which must stay valid after the call.
    static const Config empty;
    const Config* installed = world.find<Config>();
    return installed ? *installed : empty;
}

EnvLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        // Copies the text, since the pointer from getenv may stop being valid when the environment
        // changes.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
}

std::vector<std::string> processEnvironmentNames() {
    std::vector<std::string> names;
    // The array ends with a null pointer, and environ itself may be null. An entry without '=' is
    // taken whole, because substr accepts npos as a length.
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        names.emplace_back(entry.substr(0, entry.find('=')));
    }
    return names;
}

ConfigLoad loadConfig(const std::vector<std::filesystem::path>& files, const EnvLookup& env,
                      const std::vector<std::string>& envNames) {
    std::vector<std::string> names;
    for (const auto& f : files) {
        names.push_back(f.string());
    }
    return loadConfig(DirectoryReader(), names, env, envNames);
}

ConfigLoad loadConfig(const ContentReader& reader, const std::vector<std::string>& files,
                      const EnvLookup& env, const std::vector<std::string>& envNames) {
    Loader loader;
    for (const auto& f : files) {
        loader.readFile(reader, f);
    }
    // Calling an empty std::function would throw; without a lookup the environment step is
    // skipped, including the report of unknown names.
    if (env) {
        loader.readEnvironment(env, envNames);
    }
    loader.reportMissing();
    return {std::move(loader.config), std::move(loader.messages)};
}

} // namespace furrow
