#pragma once
// The interface's sprites and fonts. Sprites are drawn procedurally at start-up by the renderer
// from this table; until then the table is what scene files are checked against.

#include "engine/core/Math.h"

#include <span>
#include <string_view>

namespace furrow {

class World;

enum class SpriteShape {
    Square,        // plain filled square
    Circle,        // filled disc
    RoundedRect,   // filled rounded rectangle; stretches by its border (nine slices)
    Arrow,         // arrow pointing right (flip with a negative x scale)
    Lock,          // padlock
    Star,          // five-pointed star, filled
    StarOutline,   // five-pointed star, outline only
    Speaker,       // loudspeaker with sound waves
    SpeakerMuted,  // loudspeaker with a cross
    Note,          // musical note
    NoteMuted,     // musical note struck through
    TouchMode,     // two arrow buttons: driving by touch buttons
    TiltMode,      // a tilted phone: driving by tilting
    SteerMode,     // a small steering wheel: driving by the on-screen wheel
    Pedal,         // a foot pedal with ribs
    SteeringWheel, // a large steering wheel with three spokes
    Pause,         // two upright bars
    Gear,          // a cog wheel: settings
    CameraIcon,    // a camera body with its lens: change the view
    Horn,          // a horn with sound waves
    Hitch,         // two chain links joined: attach
    Unhitch,       // two chain links apart: detach
    Coin,          // a round coin with a rim and a stamp
    Play,          // a triangle pointing right
    Cart,          // a shopping cart: the shop
    Share,         // three dots joined: share
    Cross,         // an X: close
    Shield,        // a shield with a tick: privacy
    Power,         // the power symbol: quit
    Grid,          // four squares: more games
    Tick,          // a tick: done
    Tractor,       // a tractor seen from the side, facing right
    Drone          // a four-rotor drone seen from above
};

struct SpriteDesc {
    std::string_view name;
    SpriteShape shape;
    Color fill;    // multiplied by the Image's colour; white where the image picks the colour
    Color outline; // a transparent outline means none
    int size;      // pixels of the square it is drawn into
    int border;    // pixels kept unstretched at each edge (rounded shapes), else 0
    std::string_view description;
};

std::span<const SpriteDesc> uiSprites();
const SpriteDesc* findUiSprite(std::string_view name);

// The font every Text uses unless it names another.
inline constexpr std::string_view kDefaultFont = "default";
// The same face in bold, for titles and buttons.
inline constexpr std::string_view kBoldFont = "bold";

// Makes the interface's sprites and fonts known to the world's asset catalogue. The app calls it
// once at start-up, before any scene loads.
void registerUiAssets(World& world);

} // namespace furrow
