#pragma once
// Lets a button show or hide an object: `Show`, `Hide` and `Toggle` act on `target`, or on this
// object when no target is set (a dialog's own close button).

#include "engine/core/Behaviour.h"

namespace furrow {

class ShowHide : public Behaviour {
  public:
    Ref<Object> target;

    void Show();
    void Hide();
    void Toggle();

  private:
    Object& subject() const;
};

} // namespace furrow
