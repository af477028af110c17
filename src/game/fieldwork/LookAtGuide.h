#pragma once
// The guidance arrow that rides on the player's vehicle and points at the next waypoint of the
// level's route. It moves on when it touches the waypoint it points at, except at the stop
// points, where it waits until the level has reached the matching stage (implement attached,
// field finished, ...). Other behaviours only show and hide its object; hidden, it neither turns
// nor moves on.

#include "engine/core/Behaviour.h"

#include <optional>
#include <string_view>
#include <vector>

namespace furrowdale {

// Which stage flags the stop points wait for.
enum class GuideMode { Cultivation, Harvest, Aircraft, Transport };

// From the three mode flags, in this order: aircraft (harvest when both are set), harvest,
// transport, else cultivation.
GuideMode guideModeOf(bool IsItHelil, bool IsItHarvest, bool transportlevel);
// How many stop points each mode reads.
std::size_t stopPointsNeeded(GuideMode mode);
// A waypoint's index from its name ("3" -> 3); nothing for names that are not plain integers.
std::optional<int> waypointIndex(std::string_view name);

class LookAtGuide : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;

    Ref<furrow::Object> RealTarget;
    // The route, in order: objects tagged "target" named by their index here.
    std::vector<Ref<furrow::Object>> AllPoints;
    std::vector<int> toStopPoint;
    bool MovetoNext = false;
    bool IsItHelil = false;
    bool IsItHarvest = false;
    bool transportlevel = false;

    // How long a turn towards the target takes; each frame makes that turn's first step.
    static constexpr float kTurnSeconds = 1.0f;

    GuideMode mode() const { return guideModeOf(IsItHelil, IsItHarvest, transportlevel); }
    // The index of the waypoint it points at.
    int index() const { return a; }

  protected:
    void start() override;
    void update() override;
    void onTriggerStay(furrow::Collider& other) override;

  private:
    bool atStopPoint(std::size_t entry) const;
    void checkStage();
    void advance(furrow::Object& waypoint);

    int a = 0;
};

} // namespace furrowdale
