#pragma once

#include <cstdint>
#include <vector>

namespace furrow {

class Transform;

// The transforms written since a system last asked, each once, so that a system mirroring a few
// of thousands of transforms (the physics world and its static colliders) looks only at what
// moved. A written transform moves its whole subtree; the reader walks it.
//
// One reader takes the set (the physics world, when installed). Without a reader it stays within
// twice the number of live transforms: each is in it at most once, and holes left by destroyed
// ones are closed up when they are half of it.
class TransformChanges {
  public:
    void note(Transform& transform);
    // A transform going away leaves a hole instead of a dangling entry.
    void forget(Transform& transform);
    // Calls fn(Transform&) for each transform written since the last take, then empties the set.
    template <class Fn>
    void take(Fn&& fn);

  private:
    void closeHoles();

    std::vector<Transform*> written_;
    std::vector<Transform*> taking_; // the set being handed out, kept for its capacity
    std::size_t holes_ = 0;
};

} // namespace furrow

#include "engine/core/Transform.h"

namespace furrow {

template <class Fn>
void TransformChanges::take(Fn&& fn) {
    // fn may write transforms (noted again, for the next take) but must destroy none.
    taking_.swap(written_);
    holes_ = 0;
    for (Transform* t : taking_) {
        if (t) {
            t->changeIndex_ = -1;
        }
    }
    for (Transform* t : taking_) {
        if (t) {
            fn(*t);
        }
    }
    taking_.clear();
}

} // namespace furrow
