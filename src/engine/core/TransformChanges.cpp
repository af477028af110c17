/*
 * Keeps the list of written transforms, each of which stores its own slot number, so that adding
 * or removing an entry needs no search.
 */
#include "engine/core/TransformChanges.h"

namespace furrow {

void TransformChanges::note(Transform& transform) {
    if (transform.changeIndex_ >= 0) {
        return;
    }
    // With 100 entries, 65 holes trigger the compaction and 64 do not.
    if (holes_ > 64 && holes_ * 2 > written_.size()) {
        closeHoles();
    }
    transform.changeIndex_ = static_cast<std::int32_t>(written_.size());
    written_.push_back(&transform);
}

void TransformChanges::forget(Transform& transform) {
    if (transform.changeIndex_ < 0) {
        return;
    }
    written_[static_cast<std::size_t>(transform.changeIndex_)] = nullptr;
    transform.changeIndex_ = -1;
    ++holes_;
}

void TransformChanges::closeHoles() {
    std::erase(written_, nullptr);
    for (std::size_t i = 0; i < written_.size(); ++i) {
        written_[i]->changeIndex_ = static_cast<std::int32_t>(i);
    }
    holes_ = 0;
}

} // namespace furrow
