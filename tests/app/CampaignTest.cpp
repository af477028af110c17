// The whole game played unattended, as `furrowdale --headless --autoplay --campaign` plays it:
// from a fresh data folder and the start-up screen through every level in order, the local ads
// on, unlocking vehicles on the way. Its per-level lines are checked against the game's own
// payment rules and the vehicle prices of the selection screen's data.
#include "LevelRun.h"

#include "app/Campaign.h"
#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "engine/ui/Button.h"
#include "game/menus/SelectorParts.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/levenew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <numeric>
#include <regex>
#include <sstream>

namespace furrow::apptest {
namespace {

namespace prefs = furrowdale::prefs;

// The vehicle prices as the selection screen's scene data gives them.
std::vector<int> vehiclePrices() {
    std::ifstream in(std::string(FURROW_CONTENT) + "/scenes/CarSelection.json");
    std::vector<int> prices;
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (j.is_object() && j.contains("PricesInt")) {
            prices = j["PricesInt"].get<std::vector<int>>();
        }
        if (j.is_structured()) {
            for (const auto& child : j) {
                find(child);
            }
        }
    };
    find(nlohmann::json::parse(in));
    return prices;
}

struct Line {
    int level = 0, coins = 0, paid = 0;
    std::string scene, vehicle, result;
    std::vector<int> unlocked;
};

std::optional<Line> parseLine(const std::string& text) {
    static const std::regex form(
        R"(level (\d+)  scene (\S+)  vehicle (\S+)  time [0-9.]+ s  coins (-?\d+)  )"
        R"((cleared|failed|out of time)(  \(unlocked ([0-9 ]+) for (\d+) coins\))?)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        return std::nullopt;
    }
    Line l{std::stoi(m[1]), std::stoi(m[4]), m[8].matched ? std::stoi(m[8]) : 0, m[2], m[3], m[5], {}};
    std::istringstream vehicles(m[7].str());
    for (int v; vehicles >> v;) {
        l.unlocked.push_back(v);
    }
    return l;
}

struct CampaignRun {
    static constexpr float kFrame = kTestFrame;
    testsupport::TempDir data{"furrowdale-campaign"};
    std::unique_ptr<app::Game> game;
    World* w = nullptr;

    explicit CampaignRun(bool autoplay = true) {
        app::Options o;
        o.autoplay = autoplay;
        o.campaign = autoplay;
        game = headlessGame(o, data);
        w = &game->world();
    }
    // Frames until the campaign is over or `levels` levels have ended; its lines.
    std::vector<std::string> play(std::size_t levels) {
        app::CampaignWatch watch(*w);
        std::vector<std::string> lines;
        watch.onLine = [&](const std::string& line) {
            lines.push_back(line);
        };
        do {
            w->frame(kFrame);
        } while (watch.afterFrame() && watch.levels().size() < levels);
        return lines;
    }
};

// The sanitizer build plays the first levels only: the tutorial, a field, the first unlock, a drone.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevels = 4;
#else
constexpr int kLevels = furrowdale::kLevelCount;
#endif

TEST(Campaign, EveryLevelInOrderFromAFreshStartWithTheCoinsAccountedFor) {
    CampaignRun run;
    ASSERT_EQ(run.w->activeSceneName(), "startup");
    const std::vector<std::string> lines = run.play(kLevels);
    for (const auto& l : lines) {
        std::cout << l << '\n';
    }
    ASSERT_GE(lines.size(), static_cast<std::size_t>(kLevels));
    const std::vector<int> prices = vehiclePrices();
    ASSERT_EQ(prices.size(), 12u);

    int coins = 0;
    int earned = 0;
    std::vector<int> unlocked;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(n - 1)]);
        const auto line = parseLine(lines[static_cast<std::size_t>(n - 1)]);
        ASSERT_TRUE(line) << "the line has its fields";
        EXPECT_EQ(line->level, n) << "levels in order";
        EXPECT_EQ(line->scene, furrowdale::sceneNameOfLevel(n));
        EXPECT_EQ(line->result, "cleared");
        EXPECT_FALSE(line->vehicle.empty() || line->vehicle == "-");
        int cost = 0;
        for (int v : line->unlocked) {
            cost += prices[static_cast<std::size_t>(v)];
            unlocked.push_back(v);
        }
        EXPECT_EQ(line->paid, cost) << "the unlocks cost their prices";
        EXPECT_EQ(line->coins, coins + furrowdale::kCoinsPerLevel * n - cost);
        earned += furrowdale::kCoinsPerLevel * n;
        coins = line->coins;
    }
    IntStore& store = run.w->store();
    EXPECT_EQ(store.get(prefs::clear), kLevels + 1);
    EXPECT_EQ(store.get(prefs::coins), coins);
    // Every unlock is in the lines, and the balance is what the levels paid less what they cost.
    int spent = 0;
    for (int v = 0; v < static_cast<int>(prices.size()); ++v) {
        const bool owned = furrowdale::selector::unlocked(store, v);
        EXPECT_EQ(owned, std::count(unlocked.begin(), unlocked.end(), v) == 1) << "vehicle " << v;
        spent += owned ? prices[static_cast<std::size_t>(v)] : 0;
    }
    EXPECT_GT(unlocked.size(), 2u) << "stronger vehicles were bought on the way";
    EXPECT_EQ(coins, earned - spent);

    if (kLevels == furrowdale::kLevelCount) {
        ASSERT_EQ(lines.size(), 51u);
        EXPECT_EQ(lines.back(), "campaign: level 50 cleared (50 levels played)");
    }
    // Every level reached is open on the map.
    ASSERT_TRUE(run.w->loadScene("LevelSelect"));
    for (int i = 0; i < 3; ++i) {
        run.w->frame(CampaignRun::kFrame);
    }
    auto* map = run.w->findObjectOfType<furrowdale::levenew>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->btn.size(), 50u);
    for (int n = 1; n <= furrowdale::kLevelCount; ++n) {
        EXPECT_EQ(map->btn[static_cast<std::size_t>(n - 1)]->isInteractable(), n <= kLevels + 1)
            << "level " << n;
    }
}

TEST(Campaign, EndsWithWhereItStoppedWhenALevelIsLostOrNoLevelBegins) {
    {
        // Nobody at the controls: the menus lead to no level.
        CampaignRun run(false);
        const auto lines = run.play(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0],
                  "campaign: stopped in scene 'MainMenu' after level none: no level began within 240 s");
    }
    {
        // Level 2 started as the map starts it, and left alone until its timer runs out.
        CampaignRun run(false);
        run.w->store().set(prefs::LevelReal, 2);
        ASSERT_TRUE(run.w->loadScene("2"));
        const auto lines = run.play(2);
        ASSERT_EQ(lines.size(), 2u);
        const auto line = parseLine(lines[0]);
        ASSERT_TRUE(line) << lines[0];
        EXPECT_EQ(line->level, 2);
        EXPECT_EQ(line->result, "failed");
        EXPECT_EQ(lines[1], "campaign: stopped at level 2 (scene 2): failed");
    }
}

} // namespace
} // namespace furrow::apptest
