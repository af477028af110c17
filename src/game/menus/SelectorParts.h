#pragma once
// What the vehicle-selection screens share: showing one entry of a list, the click sound, the
// unlock keys and the level kind of the coming level.

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {
class AudioSource;
class IntStore;
class Object;
class World;
} // namespace furrow

namespace furrowdale::selector {

inline constexpr int kTractors = 6; // vehicle indices 0 to 5; drones follow
inline constexpr int kFirstDrone = kTractors;
inline constexpr int kRewardCoins = 250; // a watched video on a selection screen
inline constexpr float kLevelLoadDelay = 10.5f;

void setActive(const furrow::Ref<furrow::Object>& object, bool active);
// Hides every entry, then shows entry `index` when there is one.
void showOnly(const std::vector<furrow::Ref<furrow::Object>>& list, int index);
void playClick(const furrow::Ref<furrow::AudioSource>& source);

// One step round the ring of `length` entries, wrapping at both ends.
int stepRound(int index, int step, int length);

bool isDroneIndex(int vehicle);
// Whether the unlock key of `vehicle` ("gadi" + index) holds the unlocked value.
bool unlocked(const furrow::IntStore& store, int vehicle);

// The stored balance plus `amount`, held within what the store keeps.
std::int32_t addCoins(std::int32_t balance, std::int64_t amount);

// The loading panel goes up with the click, between the ad manager's rectangle banner and its
// home-button moment.
void showLoading(furrow::World& world, const furrow::Ref<furrow::AudioSource>& click,
                 const furrow::Ref<furrow::Object>& loadingPanel);

// The level scene to load from the stored "LevelScene"; when that is not a level scene, the
// scene of the stored "LevelReal", said in the log. Empty when neither names a level.
std::string levelSceneToLoad(furrow::World& world, const std::string& who);
// Reads that scene in the background; when there is none the loading panel closes again, so the
// player can go back.
void openLevelScene(furrow::World& world, const std::string& who,
                    const furrow::Ref<furrow::Object>& loadingPanel);

} // namespace furrowdale::selector
