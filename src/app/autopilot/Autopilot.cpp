/*
 * Picks one player for each frame and lets it act through the shared Hands. input asks the players
 * in list order, takes the first whose wants accepts the World, resets the player it replaces and
 * then calls play. A paused game or a finished level narrows down who is asked.
 */
#include "app/autopilot/Autopilot.h"

#include "app/Driver.h"
#include "app/autopilot/AdPlayer.h"
#include "app/autopilot/CampaignPlayer.h"
#include "app/autopilot/CultivationPlayer.h"
#include "app/autopilot/DronePlayer.h"
#include "app/autopilot/HarvestPlayer.h"
#include "app/autopilot/LevelScan.h"
#include "app/autopilot/MenuPlayer.h"
#include "app/autopilot/RespawnPlayer.h"
#include "app/autopilot/TransportPlayer.h"
#include "app/autopilot/TutorialPlayer.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "game/play/GameLogic.h"

namespace furrow::app {

namespace {

// Asked in this order: the more particular kinds of play first, the plain field work last.
std::vector<std::unique_ptr<Player>> makePlayers(VehicleShop& shop) {
    std::vector<std::unique_ptr<Player>> players;
    players.push_back(std::make_unique<AdPlayer>()); // nothing else can be played under an ad
    players.push_back(std::make_unique<CampaignPlayer>(shop));
    players.push_back(std::make_unique<MenuPlayer>(shop)); // the screens between levels, by name
    players.push_back(std::make_unique<RespawnPlayer>());
    players.push_back(std::make_unique<TutorialPlayer>());
    players.push_back(std::make_unique<DronePlayer>());
    players.push_back(std::make_unique<HarvestPlayer>());
    players.push_back(std::make_unique<TransportPlayer>());
    players.push_back(std::make_unique<CultivationPlayer>());
    return players;
}

} // namespace

// players_ is built with a reference to shop_. Members are initialised in the order the class
// declares them, so shop_ has to stay declared above players_.
Autopilot::Autopilot(World& world) : world_(world), hands_(world), players_(makePlayers(shop_)) {
    // Reads onAction at each call instead of copying it, so a caller may set or replace it after
    // construction.
    hands_.onAction = [this](long frame, const std::string& action) {
        if (onAction) {
            onAction(frame, action);
        }
    };
}

Autopilot& Autopilot::install(World& world) {
    InputState::install(world);
    // Returning here keeps a second call from adding the system to the frame again.
    if (Autopilot* existing = world.find<Autopilot>()) {
        return *existing;
    }
    Autopilot& a = world.install<Autopilot>(world);
    world.addSystem(a, kSystemOrder);
    return a;
}

Autopilot* Autopilot::find(World& world) {
    return world.find<Autopilot>();
}

void Autopilot::setEnabled(bool on) {
    // Inputs are let go only on the change from on to off, but the players are reset by every
    // call, even one that repeats the current state.
    if (enabled_ && !on) {
        hands_.letGo();
    }
    enabled_ = on;
    levelOver_ = false;
    playing_ = nullptr;
    for (auto& p : players_) {
        p->reset();
    }
}

std::string Autopilot::describe() const {
    if (!enabled_) {
        return "off";
    }
    if (levelOver_ && !playing_) {
        return "on level over";
    }
    return "on " + (playing_ ? playing_->describe() : std::string("waiting"));
}

void Autopilot::input(World& w) {
    if (!enabled_) {
        return;
    }
    const bool paused = w.time().timeScale() == 0;
    auto* logic = levelLogic(w);
    levelOver_ = logic && logic->onceTimeComp;
    Player* next = nullptr;
    for (auto& p : players_) {
        // Once the level is over, only players that play after a level are asked, and only in a
        // campaign; otherwise next stays null.
        if (levelOver_ && !(campaign_ && p->playsAfterLevel())) {
            continue;
        }
        if ((!paused || p->actsWhilePaused()) && p->wants(w)) {
            next = p.get();
            break;
        }
    }
    // Leaves before the switch below, so the current player is not reset by a pause and carries on
    // where it was.
    if (paused && !next) {
        return; // nothing to do until play goes on
    }
    if (next != playing_) {
        if (playing_) {
            playing_->reset();
        }
        playing_ = next;
    }
    if (!playing_) {
        hands_.letGo();
        return;
    }
    playing_->play(w, hands_);
}

void addAutopilotCommands(Driver& driver, World& world) {
    driver.add("autopilot", [&world](const std::vector<std::string>& a) -> std::string {
        if (a.size() > 1 || (a.size() == 1 && a[0] != "on" && a[0] != "off")) {
            return "error usage: autopilot [on|off]";
        }
        // Installs the autopilot if there is none, so asking for the state alone in a fresh World
        // answers "ok off".
        Autopilot& pilot = Autopilot::install(world);
        if (a.size() == 1) {
            pilot.setEnabled(a[0] == "on");
        }
        return "ok " + pilot.describe();
    });
}

} // namespace furrow::app
