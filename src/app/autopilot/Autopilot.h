#pragma once
// The autopilot: plays the game the way a player does. Every frame, before the input state
// settles, it looks at the world and acts only through the player's own means (Hands): pedals,
// axes, on-screen buttons and sliders through the event system. It never calls the game's
// operations.
//
// Which kind of play the screen asks for is up to its players (Player.h), asked in turn: the
// first that knows the screen plays the frame. Once a level is over (cleared or failed) it lets
// go of everything and says so; in a campaign it plays on through the clear canvas to the next
// level (CampaignPlayer) instead. It lives beside the driver, because it is a tool for demos and
// tests, not part of the game.

#include "app/autopilot/Hands.h"
#include "app/autopilot/Player.h"
#include "app/autopilot/VehicleShop.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {
class World;
}

namespace furrow::app {

class Driver;

class Autopilot final : public WorldSystem {
  public:
    // Before InputState (100) settles the frame's presses.
    static constexpr int kSystemOrder = 90;
    static constexpr const char* kToken = Hands::kToken;

    explicit Autopilot(World& world);
    // Installs it once per World (off); later calls return it.
    static Autopilot& install(World& world);
    static Autopilot* find(World& world);

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The whole game: from a cleared level on to the next instead of stopping there.
    void setCampaign(bool on) { campaign_ = on; }
    bool campaign() const { return campaign_; }
    std::string describe() const;
    // The level is over (cleared or failed); unless in a campaign, the autopilot has let go of
    // everything.
    bool finished() const { return levelOver_; }

    // Each input the autopilot gives, as the line an input script replays ("hold throttle",
    // "steer 0.25", "click LevelUI/MainCanvas/AttachButton"); frame numbers are the caller's.
    std::function<void(long frame, const std::string& action)> onAction;

    void input(World& world) override;

  private:
    World& world_;
    Hands hands_;
    VehicleShop shop_; // what the menu and campaign players learn of the vehicle selection
    std::vector<std::unique_ptr<Player>> players_;
    Player* playing_ = nullptr;
    bool enabled_ = false;
    bool campaign_ = false;
    bool levelOver_ = false;
};

// Driver command `autopilot on|off` (and `autopilot` alone for its state).
void addAutopilotCommands(Driver& driver, World& world);

} // namespace furrow::app
