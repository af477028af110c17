#pragma once
// What a player of a level reads off the screen, as a player would see it: which buttons are on
// offer, which zone is showing, where the arrow points.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace furrow {
class Object;
class World;
} // namespace furrow
namespace furrowdale {
class GameLogic;
} // namespace furrowdale

namespace furrow::app {

// The level's controller if it is live, found once a scene (the players ask every frame).
furrowdale::GameLogic* levelLogic(World& w);
// The control if it is shown and can be tapped now, else null.
Object* offered(const Ref<Object>& carrier);
// The first shown, interactable button of the active scene whose press runs `operation`.
Object* buttonCalling(World& w, std::string_view operation);
// The first active object that is the zone by name or tag.
Object* activeZone(World& w, std::string_view word);
// Where the field pieces still to work are (world x, z): the level controller's pieces that are
// still active, none while the field is put away.
std::vector<Vec2> fieldPiecesLeft(World& w);

} // namespace furrow::app
