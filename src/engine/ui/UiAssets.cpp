/*
 * Holds the table of built-in interface sprites and the ways to reach it: the whole list, a lookup
 * by name, and registration in a world's asset catalogue. The table is a compile-time constant, so
 * lookups work without any set-up, while the catalogue knows these names only after
 * registerUiAssets has run for that world. Registration passes on names alone; shapes, colours and
 * sizes stay here.
 */
#include "engine/ui/UiAssets.h"

#include "engine/core/World.h"

#include <array>

namespace furrow {

namespace {

// As a fill, white leaves the image's colour unchanged, since the two are multiplied: a tint of
// 0.4 gives 1 x 0.4 = 0.4.
constexpr Color kWhite{1, 1, 1, 1};
// Zero alpha as an outline means that no outline is drawn.
constexpr Color kNone{0, 0, 0, 0};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.2f, 1};
// Rim of the chosen control modes. Each "_on" mode sprite repeats the shape, fill and size of its
// plain partner and differs in this outline, so the two can be swapped in place.
constexpr Color kGlow{1.0f, 0.9f, 0.35f, 1};
constexpr Color kGrey{0.55f, 0.55f, 0.58f, 1};

// Each entry gives name, shape, fill, outline, size, border and description, in that order. Size
// and border are both plain ints, so swapping them still compiles. The border is taken from both
// sides: the panel keeps 20 of its 64 pixels at each edge, leaving 64 - 2 x 20 = 24 to stretch,
// and the button leaves 32. The array's length follows from the entries, so a new sprite needs
// just a new line with a name not yet used.
constexpr std::array kSprites{
    SpriteDesc{"white", SpriteShape::Square, kWhite, kNone, 4, 0, "plain white square, tinted by the image"},
    SpriteDesc{"circle", SpriteShape::Circle, kWhite, kNone, 64, 0, "white disc"},
    SpriteDesc{"panel",
               SpriteShape::RoundedRect,
               kWhite,
               {0, 0, 0, 0.35f},
               64,
               20,
               "rounded panel with a soft dark edge, for dialogs and bars"},
    SpriteDesc{"button",
               SpriteShape::RoundedRect,
               kWhite,
               {0, 0, 0, 0.5f},
               64,
               16,
               "rounded button with a darker rim"},
    SpriteDesc{"arrow", SpriteShape::Arrow, kWhite, kDark, 64, 0, "thick arrow pointing right"},
    SpriteDesc{"lock", SpriteShape::Lock, kGrey, kDark, 64, 0, "grey padlock for locked levels"},
    SpriteDesc{"star_filled", SpriteShape::Star, kGold, {0.6f, 0.4f, 0.0f, 1}, 64, 0, "gold star, earned"},
    SpriteDesc{"star_empty",
               SpriteShape::StarOutline,
               {0.3f, 0.3f, 0.3f, 0.5f},
               kGrey,
               64,
               0,
               "hollow grey star, not earned"},
    SpriteDesc{"sound_on", SpriteShape::Speaker, kWhite, kDark, 64, 0, "loudspeaker with waves"},
    SpriteDesc{"sound_off", SpriteShape::SpeakerMuted, kWhite, kDark, 64, 0, "loudspeaker crossed out"},
    SpriteDesc{"music_on", SpriteShape::Note, kWhite, kDark, 64, 0, "musical note"},
    SpriteDesc{"music_off", SpriteShape::NoteMuted, kWhite, kDark, 64, 0, "musical note struck through"},
    SpriteDesc{"mode_touch", SpriteShape::TouchMode, kWhite, kDark, 96, 0, "control mode: touch buttons"},
    SpriteDesc{"mode_touch_on", SpriteShape::TouchMode, kWhite, kGlow, 96, 0,
               "control mode: touch buttons, chosen (glowing rim)"},
    SpriteDesc{"mode_tilt", SpriteShape::TiltMode, kWhite, kDark, 96, 0, "control mode: tilt"},
    SpriteDesc{"mode_tilt_on", SpriteShape::TiltMode, kWhite, kGlow, 96, 0, "control mode: tilt, chosen"},
    SpriteDesc{"mode_steer", SpriteShape::SteerMode, kWhite, kDark, 96, 0, "control mode: steering wheel"},
    SpriteDesc{"mode_steer_on", SpriteShape::SteerMode, kWhite, kGlow, 96, 0,
               "control mode: steering wheel, chosen"},
    SpriteDesc{
        "pedal_gas", SpriteShape::Pedal, {0.35f, 0.8f, 0.35f, 1}, kDark, 128, 0, "green ribbed gas pedal"},
    SpriteDesc{
        "pedal_brake", SpriteShape::Pedal, {0.85f, 0.3f, 0.25f, 1}, kDark, 128, 0, "red ribbed brake pedal"},
    SpriteDesc{"steering_wheel",
               SpriteShape::SteeringWheel,
               {0.2f, 0.2f, 0.22f, 1},
               kGrey,
               256,
               0,
               "dark three-spoke steering wheel"},
    SpriteDesc{"icon_pause", SpriteShape::Pause, kWhite, kDark, 64, 0, "pause: two white bars"},
    SpriteDesc{"icon_settings", SpriteShape::Gear, kWhite, kDark, 64, 0, "settings: a white cog"},
    SpriteDesc{"icon_camera", SpriteShape::CameraIcon, kWhite, kDark, 64, 0, "camera view: a white camera"},
    SpriteDesc{"icon_horn", SpriteShape::Horn, kWhite, kDark, 64, 0, "horn: a white horn with waves"},
    SpriteDesc{"icon_attach", SpriteShape::Hitch, kWhite, kDark, 64, 0, "attach: two joined chain links"},
    SpriteDesc{"icon_detach", SpriteShape::Unhitch, kWhite, kDark, 64, 0, "detach: two chain links apart"},
    SpriteDesc{"coin", SpriteShape::Coin, kGold, {0.62f, 0.42f, 0.02f, 1}, 64, 0, "gold coin with a rim"},
    SpriteDesc{"icon_play", SpriteShape::Play, kWhite, kNone, 64, 0, "white triangle: play"},
    SpriteDesc{"icon_shop", SpriteShape::Cart, kWhite, kNone, 64, 0, "white shopping cart: shop"},
    SpriteDesc{"icon_share", SpriteShape::Share, kWhite, kNone, 64, 0, "three joined dots: share"},
    SpriteDesc{"icon_close", SpriteShape::Cross, kWhite, kNone, 64, 0, "white X: close"},
    SpriteDesc{"icon_privacy", SpriteShape::Shield, kWhite, kNone, 64, 0,
               "white shield with a tick: privacy"},
    SpriteDesc{"icon_quit", SpriteShape::Power, kWhite, kNone, 64, 0, "white power symbol: quit"},
    SpriteDesc{"icon_more", SpriteShape::Grid, kWhite, kNone, 64, 0, "four white squares: more games"},
    SpriteDesc{"icon_rate", SpriteShape::Star, kWhite, kNone, 64, 0, "white star: rate us"},
    SpriteDesc{"icon_done", SpriteShape::Tick, kWhite, kNone, 64, 0, "white tick: done"},
    SpriteDesc{"tractor", SpriteShape::Tractor, kWhite, kDark, 128, 0,
               "tractor from the side, facing right; tinted by the image"},
    SpriteDesc{"drone", SpriteShape::Drone, kWhite, kDark, 128, 0,
               "four-rotor drone from above; tinted by the image"},
};

} // namespace

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const SpriteDesc> uiSprites() {
    return kSprites;
}

// Compares whole names, case included, in table order: "mode_tilt" doesn't match "mode_tilt_on",
// and "Coin" finds nothing. The pointer leads into the static table, so the caller must not free
// it.
const SpriteDesc* findUiSprite(std::string_view name) {
    for (const auto& s : kSprites) {
        if (s.name == name) {
            return &s;
        }
    }
    // Unknown and empty names end here, so callers must check for null.
    return nullptr;
}

void registerUiAssets(World& world) {
    for (const auto& s : kSprites) {
        world.assets().add("sprite", s.name);
    }
    // Fonts have no table; their two names come from the constants in the header.
    world.assets().add("font", kDefaultFont);
    world.assets().add("font", kBoldFont);
}

} // namespace furrow
