#pragma once
// The star display of the clear canvas. Each time it starts it writes the star values (3 for even
// slots, 1 for odd ones) and then shows what it reads back.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <vector>

namespace furrow {
class Image;
}

namespace furrowdale {

class StartsLogicSimple : public furrow::Behaviour {
  public:
    std::vector<furrow::Ref<furrow::Image>> allImages;
    std::vector<furrow::SpriteName> star; // value v shows star[v - 1]

    void CheckStar();

  protected:
    void start() override;
};

} // namespace furrowdale
