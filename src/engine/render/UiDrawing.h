#pragma once

#include "engine/render/RenderPass.h"
#include "engine/render/UiPainter.h"

namespace furrow {

class Renderer;
class World;

// Draws every canvas as a screen pass, in collectUiDrawList order (bottom to top), all from the
// atlas so a whole interface is one draw call. Images show their sprite, colour and fill; texts
// their string at fontSize canvas units, colour and alignment; the graphics on a control's own
// object take its state's tint (normal, pressed, not interactable). Each frame it first sets
// the interface screen (UiScreen) to the frame's size, so canvases follow the window.
class UiDrawing final : public RenderPass2D {
  public:
    UiDrawing(World& world, Renderer& renderer);
    ~UiDrawing() override;
    UiDrawing(const UiDrawing&) = delete;
    UiDrawing& operator=(const UiDrawing&) = delete;

    static UiDrawing* find(const World& world);
    UiPainter& painter() { return painter_; }

    void draw2D(World& world, PixelSize frame, VertexBatch& batch) override;

  private:
    Renderer& renderer_;
    UiPainter painter_;
};

// Installs the interface drawing after the renderer's own passes.
UiDrawing& installUiDrawing(World& world, Renderer& renderer);

} // namespace furrow
