/*
 * Start launches one coroutine that picks an address, waits for the picture, registers it as a
 * named texture and points its own renderer's material at that name. Whatever came of the fetch,
 * the same coroutine ends by texturing Newwcube.
 */
#include "game/scenery/Rendeingonline.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/sdk/Config.h"
#include "engine/web/WebPictures.h"

namespace furrowdale {

FURROW_TYPE(Rendeingonline) {
    t.field("imageTA", &Rendeingonline::imageTA);
    t.field("Newwcube", &Rendeingonline::Newwcube);
    t.field("url", &Rendeingonline::url);
}

void Rendeingonline::start() {
    startSequence(show());
}

furrow::Sequence Rendeingonline::show() {
    std::string address = url.empty() ? furrow::Config::of(world()).web.textureUrl : url;
    auto* pictures = world().find<furrow::WebPictures>();
    auto* assets = world().find<furrow::RenderAssets>();
    auto* own = object().getComponent<furrow::MeshRenderer>();
    if (!pictures) {
        world().log().line("Rendeingonline on '" + object().name() + "': no web access in this run, '" +
                           address + "' not fetched");
    } else {
        auto picture = pictures->fetch(address);
        // The frame keeps the picture alive across the wait; the condition holds only a pointer
        // (a wait's condition may own nothing, see WaitCondition).
        const furrow::WebPicture* pending = picture.get();
        // The acquire order keeps the reads of ok, image and error below from running ahead of the
        // done flag.
        co_await furrow::until([pending] { return pending->done.load(std::memory_order_acquire); });
        // A picture that arrived is still not shown when the render assets or the own renderer are
        // missing.
        if (picture->ok && assets && own) {
            std::string name = pictures->nextTextureName();
            // The material refers to its texture by name, so the picture is defined under that
            // name first.
            assets->defineTexture(name, picture->image);
            own->ownMaterial().mainTexture.name = name;
        } else {
            world().log().line("Rendeingonline on '" + object().name() + "': could not show '" + address +
                               "': " + (picture->ok ? "no renderer to show it on" : picture->error));
        }
    }
    // An empty imageTA leaves Newwcube's texture as it is.
    if (Newwcube && !imageTA.empty()) {
        Newwcube->ownMaterial().mainTexture = imageTA;
    }
}

} // namespace furrowdale
