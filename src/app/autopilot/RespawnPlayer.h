#pragma once
// The respawn offer (out of fuel, wrecked): the level stops and offers a rewarded video to go on.
// The player takes it and watches the video (AdPlayer); when no video is ready yet it tries again
// while the offer's countdown runs.

#include "app/autopilot/Player.h"

namespace furrow::app {

class RespawnPlayer final : public Player {
  public:
    bool wants(World& w) override;
    void play(World& w, Hands& hands) override;
    void reset() override { sinceTap_ = kRetrySeconds; }
    std::string describe() const override { return "taking the video offered to go on"; }

  private:
    static constexpr float kRetrySeconds = 1.5f;
    float sinceTap_ = kRetrySeconds;
};

} // namespace furrow::app
