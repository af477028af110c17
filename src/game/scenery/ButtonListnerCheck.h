#pragma once
// A horn button: at scene start it adds its own TaskOnClick to the click bindings of the button on
// its object; a click plays HornSound once on the level controller's effect source.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

namespace furrowdale {

class ButtonListnerCheck : public furrow::Behaviour {
  public:
    furrow::ClipName HornSound;

    void TaskOnClick();

  protected:
    void start() override;
};

} // namespace furrowdale
