#pragma once
// Tells whether its interface element is being dragged (a free-look area over the view).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace furrowdale {

class forcameraconterol : public furrow::Behaviour {
  public:
    bool isPressing = false;
    furrow::Ref<furrow::Object> lookcc; // the free-look camera; kept for the scene data, not read

  protected:
    void onDragging(const furrow::PointerEvent&) override { isPressing = true; }
    void onEndDrag(const furrow::PointerEvent&) override { isPressing = false; }
};

} // namespace furrowdale
