#pragma once
// A surface that shows a picture from the web: at scene start it fetches `url` (empty: the
// configured web.textureUrl) and, once the fetch is back on the main thread, gives its own
// renderer the picture; a fetch that fails leaves the renderer's own texture and says why in one
// log line. Then it gives `Newwcube` the picture `imageTA`.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

#include <string>

namespace furrow {
class MeshRenderer;
}

namespace furrowdale {

class Rendeingonline : public furrow::Behaviour {
  public:
    furrow::TextureName imageTA;
    furrow::Ref<furrow::MeshRenderer> Newwcube;
    std::string url;

  protected:
    void start() override;

  private:
    furrow::Sequence show();
};

} // namespace furrowdale
