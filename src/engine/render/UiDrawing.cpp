/*
 * Turns the interface graphics of a world into batch geometry during the renderer's 2D pass. The
 * constructor registers the pass and the destructor removes it, so the renderer has to outlive
 * this object. draw2D walks the draw list in order, works out a colour and a pixel scale for each
 * graphic, and hands images and texts to the painter.
 */
#include "engine/render/UiDrawing.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"

#include <cmath>

namespace furrow {

namespace {

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The tint of the control that owns this graphic's object, if any.
Color controlTint(const Object& o) {
    // The first enabled Selectable in component order decides, and disabled ones are passed over.
    // Without one the result is white, which leaves a multiplied colour unchanged.
    for (const auto& c : o.components()) {
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->enabled()) {
            return s->stateColor();
        }
    }
    return {1, 1, 1, 1};
}

} // namespace

UiDrawing::UiDrawing(World& world, Renderer& renderer)
    : renderer_(renderer), painter_(renderer.assets(), world.log()) {
    renderer_.addPass(*this);
    // Without a device the screen keeps the size it has until draw2D sees a frame.
    if (GraphicsDevice* device = renderer_.device()) {
        PixelSize size = device->frameSize();
        UiScreen::of(world).setSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    }
}

UiDrawing::~UiDrawing() {
    renderer_.removePass(*this);
}

UiDrawing* UiDrawing::find(const World& world) {
    return world.find<UiDrawing>();
}

void UiDrawing::draw2D(World& world, PixelSize frame, VertexBatch& batch) {
    UiScreen& screen = UiScreen::of(world);
    Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    if (screen.size() != size) {
        screen.setSize(size);
    }
    painter_.begin(batch);
    for (const UiDrawItem& item : collectUiDrawList(world)) {
        const Object& o = item.graphic->object();
        // Pixels per unit of the graphic's own layout space, scales of the chain included.
        const float unit = item.canvas->scaleFactor();
        Color color = times(item.graphic->color, controlTint(o));
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            // The factor's sign and size travel separately: with unit 1.5, a factor.x of -2 gives
            // a border scale of 3 and flipX true.
            SpriteLook look{image->sprite.name,
                            color,
                            image->fillMethod,
                            image->fillAmount,
                            unit * std::abs(item.frame.factor.x),
                            item.frame.factor.x < 0,
                            item.frame.factor.y < 0};
            painter_.image(batch, item.screenRect, look);
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            // Only the size of factor.y counts: font size 20, unit 1.5 and factor.y -1 give 30
            // pixels.
            float pixels = static_cast<float>(text->fontSize) * unit * std::abs(item.frame.factor.y);
            painter_.text(batch, item.screenRect, text->text, pixels, color, text->alignment,
                          text->font.name);
        }
    }
    painter_.end();
}

UiDrawing& installUiDrawing(World& world, Renderer& renderer) {
    // A second call must not register a second pass, so its renderer argument goes unused.
    if (UiDrawing* existing = UiDrawing::find(world)) {
        return *existing;
    }
    return world.install<UiDrawing>(world, renderer);
}

} // namespace furrow
