#pragma once
// Whether a level scene's field has enough pieces to be finished at every progress rate its
// levels use. Which rule counts the field follows from the vehicles in the level's slots: a
// cultivator counts (rate + Booster) a piece up to 95 %, an aircraft (rate + Booster + 0.5) up to
// 90 %; a harvester counts stalks that count again when touched, and a truck works no field.

#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string_view>

namespace furrowdale {

class GameLogic;

// The fewest pieces that reach `threshold` percent at `perPiece` each, summed as the game sums
// them (single precision); nothing when the rate never gets there.
std::optional<int> piecesToReach(float perPiece, float threshold);

void checkFieldPieces(const GameLogic& logic, furrow::DataFaults& faults);

} // namespace furrowdale
