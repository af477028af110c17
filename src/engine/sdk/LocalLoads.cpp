/*
 * Holds pending loads and counts them down by the frame time passed to update. When one ends, its
 * owner is checked, the fill is drawn and the result goes to its callback.
 */
#include "engine/sdk/LocalLoads.h"

namespace furrow {

void LocalLoads::start(std::weak_ptr<const void> owner, float delay, std::function<void(bool)> done) {
    loads_.push_back({std::move(owner), delay, std::move(done)});
}

bool LocalLoads::drawFill() {
    if (!settings_.enabled || settings_.fillRate <= 0) {
        return false;
    }
    if (settings_.fillRate >= 1) {
        return true;
    }
    return random_.value() < settings_.fillRate;
}

void LocalLoads::update(float realSeconds) {
    // Loads started by a `done` below wait for the next update.
    std::vector<Load> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        it->left -= realSeconds;
        // A tiny float remainder left by repeated subtraction counts as finished.
        if (it->left <= 1e-6f) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) {
        // A load with an expired owner uses up no draw.
        if (!load.owner.expired()) {
            load.done(drawFill());
        }
    }
}

} // namespace furrow
