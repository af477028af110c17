/*
 * Switches objects and components between dormant and live, and ends them. Refreshing an object
 * works out its state from its parent and its own flag, then updates its components in order and
 * after them its children; teardown runs the opposite way, children first and last to first. Live
 * behaviours are also entered in the world's live_ list, and those not yet started in toStart_.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace furrow {

void Lifecycle::refresh(Object& o) {
    bool parentLive = o.parent_ ? o.parent_->activeInHierarchy_ : o.scene_->started();
    bool shouldBeLive = parentLive && o.activeSelf_;
    if (shouldBeLive != o.activeInHierarchy_) {
        // Set before any hook runs, because refresh(Component) reads it and a hook that re-enters
        // must compare against the new state.
        o.activeInHierarchy_ = shouldBeLive;
        // Index loops: hooks may add components or children.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            refresh(*o.components_[i]);
            if (o.activeInHierarchy_ != shouldBeLive) {
                return; // a hook flipped the object again; that call has done the rest
            }
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        Object& child = *o.children_[i];
        // A child that already matches is skipped with its whole subtree, so a change deeper down
        // needs its own refresh.
        if (child.activeInHierarchy_ != (o.activeInHierarchy_ && child.activeSelf_)) {
            refresh(child);
        }
    }
}

void Lifecycle::refresh(Component& c) {
    Object& o = *c.owner_;
    // Awake depends on the object alone, so a disabled component gets it too. The flag is set
    // first to keep a re-entrant refresh from calling it twice.
    if (o.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Read after awake, which may have disabled the component or its object; onEnable is then not
    // called.
    bool shouldBeLive = o.activeInHierarchy_ && c.enabled_;
    if (shouldBeLive && !c.live_) {
        goLive(c);
    } else if (!shouldBeLive && c.live_) {
        goDormant(c);
    }
    // Disabling just the component leaves its sequences running; they end here once the object is
    // inactive.
    if (!o.activeInHierarchy_) {
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            o.world().scheduler().stopSequences(*b);
        }
    }
}

void Lifecycle::goLive(Component& c) {
    c.live_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        World& w = c.owner_->world();
        b->liveIndex_ = w.live_.size();
        w.live_.push_back(b);
        if (!b->started_) {
            w.toStart_.emplace_back(b);
        }
    }
    c.onEnable();
}

void Lifecycle::goDormant(Component& c) {
    c.live_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        World& w = c.owner_->world();
        if (b->liveIndex_ != Behaviour::kNotLive) {
            // The slot is emptied, not erased, so the liveIndex_ of other behaviours stays right;
            // loops over live_ must skip nulls.
            w.live_[b->liveIndex_] = nullptr;
            b->liveIndex_ = Behaviour::kNotLive;
        }
    }
    c.onDisable();
}

void Lifecycle::teardown(Component& c) {
    if (c.live_) {
        goDormant(c);
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        c.owner_->world().scheduler().stopSequences(*b);
    }
    // A component that never awoke gets no onDestroy, and clearing the flag first prevents a
    // second call.
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    c.releaseHandles();
}

void Lifecycle::teardown(Object& o) {
    for (std::size_t i = o.children_.size(); i-- > 0;) {
        teardown(*o.children_[i]);
    }
    // Cleared before the components go, so their onDisable and onDestroy already see the object as
    // inactive.
    o.activeInHierarchy_ = false;
    for (std::size_t i = o.components_.size(); i-- > 0;) {
        teardown(*o.components_[i]);
    }
    o.releaseHandles();
}

} // namespace furrow
