#pragma once
// The game's settings: the ad networks' ids, the push service's app id, the page addresses and
// the behaviour of the offline ad networks. Read from content/config.json, then from the file of
// --config (its values override), then from the environment.
//
// Every setting has a dotted key ("pages.store") and an environment variable named from it:
// FURROW_ followed by the key in capitals, dots and word breaks as underscores
// ("localAds.fillRate" -> FURROW_LOCAL_ADS_FILL_RATE). configKeys() lists them all.
// A bad value is reported with the key and where it came from, and the value before it is kept.

#include "engine/core/ContentReader.h"
#include "engine/sdk/LocalAdSettings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class World;

struct Config {
    struct PrimaryAds {
        std::string appId;
        std::string bannerTopUnit;
        std::string bannerBottomUnit; // the bottom and the bottom-left banner
        std::string rectangleUnit;
        std::string interstitialUnitA; // interstitial slots 1 and 2
        std::string interstitialUnitB; // interstitial slot 3
        std::string rewardedUnit;
    } primaryAds;
    struct VideoAds {
        std::string gameId;
    } videoAds;
    struct Push {
        std::string appId;
    } push;
    struct Pages {
        std::string store; // the game's store page, also the text of the share message
        std::string developer;
        std::string privacy;
    } pages;
    LocalAdSettings localAds;
    struct Web {
        std::string textureUrl; // the picture a web surface shows unless its scene data names one
        float timeoutSeconds = 10;
    } web;

    // The page addresses that are set: the only ones the game may open.
    std::vector<std::string> pageAddresses() const;

    // The configuration installed in the world, or an empty one (no ids, no pages).
    static const Config& of(const World& world);
};

// Looks a variable up in an environment; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvLookup processEnvironment();
// The names of the variables set in this process.
std::vector<std::string> processEnvironmentNames();

struct ConfigLoad {
    Config config;
    std::vector<std::string> messages; // one line per problem
};

// Reads the files in order (later values override earlier ones), then the environment. A file
// that cannot be read or parsed is reported and skipped; settings that no source gave are
// reported once at the end. Each of `envNames` (the variables that are set) that starts with
// FURROW_ but names no setting is reported.
ConfigLoad loadConfig(const std::vector<std::filesystem::path>& files, const EnvLookup& env,
                      const std::vector<std::string>& envNames = {});
// The same with every file read through `reader` (the app package's assets).
ConfigLoad loadConfig(const ContentReader& reader, const std::vector<std::string>& files,
                      const EnvLookup& env, const std::vector<std::string>& envNames = {});

struct ConfigKey {
    std::string key;
    std::string envName;
    std::string meaning;
};
std::vector<ConfigKey> configKeys();
std::string configEnvName(const std::string& key);

} // namespace furrow
