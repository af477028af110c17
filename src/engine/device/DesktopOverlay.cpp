/*
 * Draws toasts, banner ads and the full-screen ad over the game, and turns presses on the ads into
 * calls on LocalAdScreen. Both drawing and hit testing take their rectangles from layout(), which
 * works them out afresh from the current device and ad state, so what is seen and what can be
 * pressed agree. A press is remembered per pointer when it goes down and acts only if it is
 * released on the same target.
 */
#include "engine/device/DesktopOverlay.h"

#include "engine/core/World.h"
#include "engine/device/DesktopDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawing.h"
#include "engine/render/VertexBatch.h"
#include "engine/sdk/LocalAdScreen.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/UiScreen.h"

#include <cmath>

namespace furrow {

namespace {

// Sizes in interface units (1280 x 720 reference).
constexpr float kToastText = 26, kToastHeight = 64, kToastPad = 28, kToastLift = 70;
constexpr Vec2 kPanel{900, 520};
constexpr float kButton = 64, kMargin = 18, kSkipWidth = 200;

LocalAdScreen* adScreen(World& world) {
    SdkServices* sdk = SdkServices::find(world);
    return sdk ? sdk->adScreen() : nullptr;
}
// Null when the world has no device or one of another type; layout() then leaves the toast out.
const DesktopDevice* desktop(const World& world) {
    return dynamic_cast<const DesktopDevice*>(findDevice(world));
}

UiRect centred(Vec2 centre, Vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// The origin is the bottom left corner and y grows upwards, so top is the screen height less the
// banner's. A 320 x 50 banner at TopRight of a 1280 x 720 screen runs from (960, 670) to (1280,
// 720).
UiRect bannerRect(AdPosition position, Vec2 size, Vec2 screen) {
    float left = 0, midX = (screen.x - size.x) * 0.5f, right = screen.x - size.x;
    float bottom = 0, midY = (screen.y - size.y) * 0.5f, top = screen.y - size.y;
    Vec2 at;
    switch (position) {
    case AdPosition::Top:
        at = {midX, top};
        break;
    case AdPosition::Bottom:
        at = {midX, bottom};
        break;
    case AdPosition::TopLeft:
        at = {left, top};
        break;
    case AdPosition::TopRight:
        at = {right, top};
        break;
    case AdPosition::BottomLeft:
        at = {left, bottom};
        break;
    case AdPosition::BottomRight:
        at = {right, bottom};
        break;
    case AdPosition::Center:
        at = {midX, midY};
        break;
    }
    return {at, at + size};
}

// Rounds up so that a countdown shows 0 only once the time is over: 4.2 gives "5", 0.3 gives "1",
// and negative time gives "0".
std::string whole(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f))));
}

} // namespace

// The renderer and the event system are both given this object itself, so it must stay at one
// address until the destructor takes it out of them.
DesktopOverlay::DesktopOverlay(World& world, Renderer& renderer, UiPainter& painter)
    : world_(world), renderer_(renderer), painter_(painter) {
    renderer_.addPass(*this);
    EventSystem::of(world_).addOverlay(*this);
}

DesktopOverlay::~DesktopOverlay() {
    renderer_.removePass(*this);
    // Looked up with find, which may give null, so an event system that is no longer in the world
    // is skipped. The renderer is held by reference and must still exist here.
    if (auto* events = world_.find<EventSystem>()) {
        events->removeOverlay(*this);
    }
}

// Sizes in interface units are multiplied by the screen's scale; without a UiScreen the reference
// size and a scale of 1 stand in. An optional rectangle left empty means that the thing is neither
// drawn nor pressable.
DesktopOverlay::Layout DesktopOverlay::layout() const {
    Layout out;
    const UiScreen* screenService = world_.find<UiScreen>();
    const Vec2 screen = screenService ? screenService->size() : UiScreen::kReferenceSize;
    const float s = screenService ? screenService->scale() : 1.0f;
    if (const DesktopDevice* d = desktop(world_); d && d->currentToast()) {
        float width = painter_.textWidth(d->currentToast()->text, kToastText * s) + 2 * kToastPad * s;
        // At scale 1 the toast's centre is 70 + 32 = 102 above the bottom edge, so it covers
        // heights 70 to 134.
        out.toast =
            centred({screen.x * 0.5f, (kToastLift + kToastHeight * 0.5f) * s}, {width, kToastHeight * s});
    }
    if (const LocalAdScreen* ads = adScreen(world_)) {
        for (const BannerSpotView& b : ads->visibleBanners()) {
            out.banners.push_back({b.position, bannerRect(b.position, adSizePoints(b.size) * s, screen)});
        }
        if (auto full = ads->fullScreen()) {
            UiRect panel = centred(screen * 0.5f, kPanel * s);
            out.fullScreen = panel;
            if (full->canClose) {
                // At scale 1 on a 1280 x 720 screen the panel spans (190, 100) to (1090, 620). The
                // close button's centre is then (1040, 570), which leaves the margin of 18 to the
                // panel's top and right edges.
                Vec2 corner{panel.max.x - (kMargin + kButton * 0.5f) * s,
                            panel.max.y - (kMargin + kButton * 0.5f) * s};
                out.close = centred(corner, {kButton * s, kButton * s});
            }
            if (full->canSkip) {
                out.skip = UiRect{{panel.max.x - (kMargin + kSkipWidth) * s, panel.min.y + kMargin * s},
                                  {panel.max.x - kMargin * s, panel.min.y + (kMargin + kButton) * s}};
            }
        }
    }
    return out;
}

// Later drawing covers earlier: banners first, then the full-screen ad with its dimmed backdrop,
// and the toast above everything. The painter calls all have to lie between begin() and end().
void DesktopOverlay::draw2D(World& world, PixelSize frame, VertexBatch& batch) {
    const Layout l = layout();
    const float s = UiScreen::of(world).scale();
    const Color white{1, 1, 1, 1}, ink{0.12f, 0.12f, 0.14f, 1};
    painter_.begin(batch);
    for (const auto& b : l.banners) {
        painter_.image(batch, b.rect, {"panel", {1.0f, 0.96f, 0.78f, 1}, FillMethod::None, 1, s * 0.5f});
        painter_.text(batch, b.rect, "Ad", std::min(b.rect.height() * 0.45f, 22 * s), ink,
                      TextAlignment::Center);
    }
    if (const LocalAdScreen* ads = adScreen(world); ads && l.fullScreen) {
        // Dereferenced without a check because l.fullScreen is set only when fullScreen() returned
        // a value; the ad state must not change between layout() and here.
        const FullScreenView view = *ads->fullScreen();
        const UiRect panel = *l.fullScreen;
        const UiRect screen{{0, 0}, {static_cast<float>(frame.width), static_cast<float>(frame.height)}};
        painter_.rect(batch, screen, {0.02f, 0.02f, 0.05f, 0.88f});
        painter_.image(batch, panel, {"panel", {0.93f, 0.95f, 1.0f, 1}, FillMethod::None, 1, s});
        bool video = view.kind == FullScreenKind::Video;
        UiRect title{{panel.min.x, panel.max.y - 140 * s}, {panel.max.x, panel.max.y - 40 * s}};
        painter_.text(batch, title, video ? "Rewarded video" : "Advertisement", 44 * s, ink,
                      TextAlignment::Center);
        UiRect middle{{panel.min.x, panel.center().y - 60 * s}, {panel.max.x, panel.center().y + 40 * s}};
        // A video always counts down to its end. Any other ad counts down until it may be closed,
        // then says so; 2.3 seconds left reads "Close in 3".
        std::string line = video           ? "Ends in " + whole(view.secondsLeft) + " s"
                           : view.canClose ? "You can close it now"
                                           : "Close in " + whole(view.secondsLeft);
        painter_.text(batch, middle, line, 34 * s, ink, TextAlignment::Center);
        std::string small =
            view.source + (view.waiting ? "  ·  " + std::to_string(view.waiting) + " more waiting" : "");
        UiRect print{{panel.min.x + kMargin * s, panel.min.y + kMargin * s},
                     {panel.max.x - kMargin * s, panel.min.y + 60 * s}};
        painter_.text(batch, print, small, 20 * s, {0.35f, 0.35f, 0.4f, 1}, TextAlignment::BottomLeft);
        if (l.close) {
            painter_.image(batch, *l.close, {"circle", ink, FillMethod::None, 1, s});
            painter_.text(batch, *l.close, "\u00d7", 48 * s, white, TextAlignment::Center);
        }
        if (l.skip) {
            painter_.image(batch, *l.skip, {"button", ink, FillMethod::None, 1, s});
            painter_.text(batch, *l.skip, "Skip", 30 * s, white, TextAlignment::Center);
        }
    }
    if (l.toast) {
        painter_.image(batch, *l.toast, {"panel", {0.08f, 0.08f, 0.1f, 0.85f}, FillMethod::None, 1, s});
        painter_.text(batch, *l.toast, desktop(world)->currentToast()->text, kToastText * s, white,
                      TextAlignment::Center);
    }
    painter_.end();
}

DesktopOverlay::Press DesktopOverlay::hit(Vec2 p) const {
    const Layout l = layout();
    // While a full-screen ad is up, banners are not tested at all. Close and skip are tested
    // before the panel because they lie inside it and would otherwise count as a press on the ad.
    if (l.fullScreen) {
        if (l.close && l.close->contains(p)) {
            return {Target::Close, {}};
        }
        if (l.skip && l.skip->contains(p)) {
            return {Target::Skip, {}};
        }
        return {l.fullScreen->contains(p) ? Target::Ad : Target::None, {}};
    }
    // The newest banner is on top.
    for (auto it = l.banners.rbegin(); it != l.banners.rend(); ++it) {
        if (it->rect.contains(p)) {
            return {Target::Banner, it->position};
        }
    }
    return {Target::None, {}};
}

// Returns false, and records nothing, only for a press that hits no target while no full-screen ad
// is up. With such an ad up, a press beside the panel is also taken, recorded as None, and does
// nothing on release.
bool DesktopOverlay::overlayPointerDown(int pointerId, Vec2 position) {
    Press p = hit(position);
    bool blocking = layout().fullScreen.has_value();
    if (p.target == Target::None && !blocking) {
        return false;
    }
    presses_[pointerId] = p;
    return true;
}

void DesktopOverlay::overlayPointerUp(int pointerId, Vec2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) {
        return;
    }
    Press down = it->second;
    // Forgotten before the checks below, so each early return also leaves no old press behind for
    // this pointer id.
    presses_.erase(it);
    // Tested against the layout at release time. If a close button has appeared under the finger
    // since the press, the targets are Ad and Close, and nothing happens. Banners must also match
    // in position, so a drag from one to another is no click.
    Press up = hit(position);
    if (up.target != down.target || (down.target == Target::Banner && up.banner != down.banner)) {
        return; // released elsewhere: no click, as with any button
    }
    LocalAdScreen* ads = adScreen(world_);
    if (!ads) {
        return;
    }
    switch (down.target) {
    case Target::Close:
        ads->close();
        break;
    case Target::Skip:
        ads->skip();
        break;
    case Target::Ad:
        ads->click();
        break;
    case Target::Banner:
        ads->clickBanner(down.banner);
        break;
    case Target::None:
        break;
    }
}

// Calling it again returns the overlay already in the world, so only one is registered for drawing
// and input. install() builds it in its own heap holder and later moves only the pointer, which
// keeps the registered address valid.
DesktopOverlay& installDesktopOverlay(World& world, Renderer& renderer) {
    if (auto* existing = world.find<DesktopOverlay>()) {
        return *existing;
    }
    // Comes first because the overlay keeps a reference to this painter, which must outlive it.
    UiDrawing& ui = installUiDrawing(world, renderer);
    return world.install<DesktopOverlay>(world, renderer, ui.painter());
}

} // namespace furrow
