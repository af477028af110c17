/*
 * Passes callbacks between threads through one vector guarded by a mutex.
 */
#include "engine/sdk/CallbackQueue.h"

namespace furrow {

void CallbackQueue::post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

std::size_t CallbackQueue::deliver() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The callbacks run after the lock is released, so one that posts does not deadlock.
        batch.swap(queue_);
    }
    for (auto& callback : batch) {
        callback();
    }
    return batch.size();
}

std::size_t CallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace furrow
