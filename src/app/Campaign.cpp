/*
 * Turns the frames of an autoplayed game into one record per level and decides when the run ends.
 * afterFrame() runs after a frame and moves between two states, in a level and between levels, by
 * reading the active scene, the GameLogic canvases and the realtime clock. beginLevel() opens
 * current_, endLevel() completes and stores it, and stop() sets the closing line. The vehicles and
 * coins saved at one level's end are the base from which the next level's purchases are worked
 * out.
 */
#include "app/Campaign.h"

#include "engine/core/World.h"
#include "game/menus/SelectorParts.h"
#include "game/play/GameLogic.h"
#include "game/play/LevelRules.h"
#include "game/progress/LevelCatalogue.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/PrefKeys.h"

#include <algorithm>
#include <cstdio>

namespace furrow::app {

namespace {

constexpr int kVehicles = 2 * furrowdale::selector::kTractors;

// A null reference counts as not shown, so a missing canvas ends nothing.
bool shown(const Ref<Object>& o) {
    return o && o->activeInHierarchy();
}

} // namespace

std::string formatLevelLine(const CampaignLevel& l) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", l.seconds);
    std::string line = "level " + std::to_string(l.level) + "  scene " + l.scene + "  vehicle " +
                       (l.vehicle.empty() ? "-" : l.vehicle) + "  time " + time + " s  coins " +
                       std::to_string(l.coins) + "  " + l.result;
    if (!l.unlocked.empty()) {
        line += "  (unlocked";
        for (int v : l.unlocked) {
            line += " " + std::to_string(v);
        }
        line += " for " + std::to_string(l.paid) + " coins)";
    }
    return line;
}

CampaignWatch::CampaignWatch(World& world) : world_(world) {
    ownedAtEnd_ = unlockedVehicles();
    coinsAtEnd_ = world_.store().get(furrowdale::prefs::coins);
}

std::vector<int> CampaignWatch::unlockedVehicles() const {
    std::vector<int> owned;
    for (int v = 0; v < kVehicles; ++v) {
        if (furrowdale::selector::unlocked(world_.store(), v)) {
            owned.push_back(v);
        }
    }
    return owned;
}

bool CampaignWatch::afterFrame() {
    if (over()) {
        return false;
    }
    const std::string& scene = world_.activeSceneName();
    const double now = world_.time().realtimeSinceStartup();
    auto* logic = world_.findObjectOfType<furrowdale::GameLogic>();
    const bool levelScene = logic && furrowdale::level::sceneNumberFromName(scene).has_value();
    // The canvas of an ended level can still show in its scene, so no new level begins until a
    // scene of another name is active. Without this the same clear would be recorded again on the
    // next frame.
    if (scene != finishedScene_) {
        finishedScene_.clear();
    }
    if (!inLevel_ && levelScene && finishedScene_.empty()) {
        beginLevel();
    }
    if (inLevel_) {
        if (current_.vehicle.empty()) {
            for (const auto& v : logic->AllTractor) {
                if (shown(v)) {
                    current_.vehicle = v->name();
                    break;
                }
            }
        }
        // Clear is tested first, so a level cleared on the very frame its time runs out still
        // counts as cleared.
        if (shown(logic->ClearCanvas)) {
            endLevel("cleared");
        } else if (shown(logic->FailedCanvas)) {
            endLevel("failed");
        } else if (now - since_ > kLevelLimitSeconds) {
            endLevel("out of time");
        }
    } else if (now - since_ > kBetweenLimitSeconds) {
        stop("stopped in scene '" + scene + "' after level " +
             (levels_.empty() ? std::string("none") : std::to_string(levels_.back().level)) +
             ": no level began within " + std::to_string(static_cast<int>(kBetweenLimitSeconds)) + " s");
    }
    return !over();
}

void CampaignWatch::beginLevel() {
    inLevel_ = true;
    since_ = world_.time().realtimeSinceStartup();
    current_ = CampaignLevel{};
    current_.level = furrowdale::storedLevel(world_.store());
    current_.scene = world_.activeSceneName();
    current_.seconds = world_.time().time(); // the start, until the end is known
    const std::vector<int> owned = unlockedVehicles();
    for (int v : owned) {
        if (std::find(ownedAtEnd_.begin(), ownedAtEnd_.end(), v) == ownedAtEnd_.end()) {
            current_.unlocked.push_back(v);
        }
    }
    // The price is read from the fall in balance: 900 coins at the last end and 400 now give 500
    // paid.
    current_.paid = coinsAtEnd_ - world_.store().get(furrowdale::prefs::coins);
}

void CampaignWatch::endLevel(const std::string& result) {
    inLevel_ = false;
    since_ = world_.time().realtimeSinceStartup();
    finishedScene_ = world_.activeSceneName();
    // The field held the start until now: begun at 40 and ended at 130, it becomes 90.
    current_.seconds = world_.time().time() - current_.seconds;
    current_.coins = world_.store().get(furrowdale::prefs::coins);
    current_.result = result;
    coinsAtEnd_ = current_.coins;
    ownedAtEnd_ = unlockedVehicles();
    levels_.push_back(current_);
    if (onLine) {
        onLine(formatLevelLine(current_));
    }
    const std::string where = "level " + std::to_string(current_.level) + " (scene " + current_.scene + ")";
    // A level that was not cleared ends the run; a clear below the last level leaves ending_
    // empty, and the watch goes on. The count is of records made here, so a run begun two levels
    // before the last reports 3 levels played.
    if (result != "cleared") {
        stop("stopped at " + where + ": " + result);
    } else if (current_.level >= furrowdale::kLevelCount) {
        cleared_ = true;
        const std::size_t n = levels_.size();
        stop("level " + std::to_string(current_.level) + " cleared (" + std::to_string(n) +
             (n == 1 ? " level" : " levels") + " played)");
    }
}

void CampaignWatch::stop(const std::string& why) {
    // The prefix keeps ending_ from being empty whatever the reason holds, and over() relies on
    // that.
    ending_ = "campaign: " + why;
    if (onLine) {
        onLine(ending_);
    }
}

} // namespace furrow::app
