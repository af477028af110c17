#pragma once
// What the desktop draws over every canvas: the device's toast and what the offline ad networks
// show (banner strips at their positions, full-screen ads with their countdown and buttons).
// It is also the first to see the pointer: a press on a banner or anywhere while a full-screen
// ad is up goes to it and never to the game's interface.

#include "engine/render/RenderPass.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class Renderer;
class UiPainter;
class World;

class DesktopOverlay final : public RenderPass2D, public PointerOverlay {
  public:
    // Where things are on a screen of that many pixels, at the interface's scale.
    struct Layout {
        std::optional<UiRect> toast;
        struct Banner {
            AdPosition position;
            UiRect rect;
        };
        std::vector<Banner> banners;
        std::optional<UiRect> fullScreen; // the ad's panel
        std::optional<UiRect> close;      // only while the ad can be closed
        std::optional<UiRect> skip;       // only while it can be skipped
    };

    DesktopOverlay(World& world, Renderer& renderer, UiPainter& painter);
    ~DesktopOverlay() override;
    DesktopOverlay(const DesktopOverlay&) = delete;
    DesktopOverlay& operator=(const DesktopOverlay&) = delete;

    Layout layout() const;

    void draw2D(World& world, PixelSize frame, VertexBatch& batch) override;
    // Press and release on the same thing: the close or skip button, a banner (its click), or
    // the ad itself (its click). A press elsewhere during a full-screen ad is taken and dropped.
    bool overlayPointerDown(int pointerId, Vec2 position) override;
    void overlayPointerUp(int pointerId, Vec2 position) override;

  private:
    enum class Target { None, Close, Skip, Ad, Banner };
    struct Press {
        Target target;
        AdPosition banner;
    };
    Press hit(Vec2 position) const;

    World& world_;
    Renderer& renderer_;
    UiPainter& painter_;
    std::map<int, Press> presses_;
};

// Installs the overlay above the interface drawing (installed first when missing).
DesktopOverlay& installDesktopOverlay(World& world, Renderer& renderer);

} // namespace furrow
