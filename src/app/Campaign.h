#pragma once
// The record of a campaign run: the autopilot plays the whole game from the start-up screen, and
// this watches the frames go by. Each level it sees played gets one record when it ends (level,
// scene, vehicle, game time, coins, result); the run is over at the last level's clear, at a level
// that fails or runs past its time limit, or when the screens between levels lead nowhere.

#include <functional>
#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrow::app {

struct CampaignLevel {
    int level = 0;
    std::string scene;
    std::string vehicle;       // the vehicle's object in the level scene
    double seconds = 0;        // game time from the level scene's start to its end
    int coins = 0;             // the balance at the level's end
    std::string result;        // "cleared", "failed", "out of time"
    std::vector<int> unlocked; // vehicles unlocked on the way to this level
    int paid = 0;              // what those unlocks cost
};
std::string formatLevelLine(const CampaignLevel& level);

class CampaignWatch {
  public:
    // Game-time limits: a level from its scene's start, the screens between two levels.
    static constexpr double kLevelLimitSeconds = 1500;
    static constexpr double kBetweenLimitSeconds = 240;

    explicit CampaignWatch(World& world);

    // Looks at the frame just run; false once the run is over.
    bool afterFrame();
    bool over() const { return !ending_.empty(); }
    // Level 50 was cleared.
    bool cleared() const { return cleared_; }
    // The closing line: how the run ended and where.
    const std::string& ending() const { return ending_; }
    const std::vector<CampaignLevel>& levels() const { return levels_; }

    // Each record's line as it is made, then the closing line.
    std::function<void(const std::string&)> onLine;

  private:
    void beginLevel();
    void endLevel(const std::string& result);
    void stop(const std::string& why);
    std::vector<int> unlockedVehicles() const;

    World& world_;
    std::vector<CampaignLevel> levels_;
    bool inLevel_ = false;
    CampaignLevel current_;
    double since_ = 0;          // real game seconds at the level's start, or the last level's end
    std::string finishedScene_; // the scene of the level just ended, until another scene comes
    std::vector<int> ownedAtEnd_;
    int coinsAtEnd_ = 0;
    bool cleared_ = false;
    std::string ending_;
};

} // namespace furrow::app
