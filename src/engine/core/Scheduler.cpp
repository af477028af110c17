/*
 * Runs delayed operation calls and coroutines on behalf of behaviours. In runDue the calls go
 * first, then each due sequence is resumed and armed with its next wait. The code being run may
 * add, cancel or stop entries, so these are only marked, and sweep removes them later. While
 * running_ is set, start and stopSequences leave the sweep to the outer run.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace furrow {

namespace {
// Float frame times summed in double drift by far less than this.
constexpr double kTimeSlack = 1e-6;
} // namespace

Scheduler::~Scheduler() {
    // Handles do not own their coroutine frames, so each one left must be destroyed by hand.
    for (auto& r : sequences_) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
}

void Scheduler::invoke(Behaviour& owner, const OperationInfo& op, double dueAt) {
    calls_.push_back({Ref<Behaviour>(owner), &op, dueAt, nextOrder_++});
}

void Scheduler::cancel(const Behaviour& owner, std::string_view op) {
    for (auto& c : calls_) {
        if (c.owner.get() == &owner && (op.empty() || c.op->name == op)) {
            // An empty owner marks the call as cancelled. isInvoking stops reporting it at once,
            // but pendingCalls counts it until the next sweep.
            c.owner.reset();
        }
    }
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner.get() == &owner && (op.empty() || c.op->name == op);
    });
}

void Scheduler::start(Behaviour& owner, Sequence sequence, const Time& time) {
    Sequence::Handle h = sequence.release();
    if (!h) {
        return;
    }
    // The raw pointer is kept beside the Ref so that stopSequences can still match the owner by
    // address once the Ref reads as empty.
    sequences_.push_back({Ref<Behaviour>(owner), &owner, h, 0, false});
    resume(sequences_.size() - 1, time);
    if (!running_) {
        sweep();
    }
}

void Scheduler::stopSequences(const Behaviour& owner) {
    for (auto& r : sequences_) {
        if (r.key == &owner) {
            // Only marked, because a sequence may stop its own owner's sequences, and destroying a
            // coroutine while it runs is undefined.
            r.cancelled = true;
        }
    }
    if (!running_) {
        sweep();
    }
}

void Scheduler::arm(Running& r, const Time& time) {
    auto& p = r.handle.promise();
    switch (p.pending.kind) {
    case WaitKind::ScaledTime:
        r.wakeAt = time.time() + p.pending.seconds;
        break;
    case WaitKind::RealTime:
        r.wakeAt = time.realtimeSinceStartup() + p.pending.seconds;
        break;
    case WaitKind::NextFrame:
    case WaitKind::Condition:
        // Armed in frame 10, a NextFrame wait is due from frame 11. A Condition wait does not read
        // this value.
        r.wakeAt = static_cast<double>(time.frameCount()); // wake on a later frame
        break;
    }
    p.armed = true;
}

bool Scheduler::due(const Running& r, const Time& time) const {
    const auto& p = r.handle.promise();
    switch (p.pending.kind) {
    case WaitKind::ScaledTime:
        return time.time() + kTimeSlack >= r.wakeAt;
    case WaitKind::RealTime:
        return time.realtimeSinceStartup() + kTimeSlack >= r.wakeAt;
    case WaitKind::NextFrame:
        return static_cast<double>(time.frameCount()) > r.wakeAt;
    case WaitKind::Condition:
        return !p.pending.condition || p.pending.condition();
    }
    return true;
}

void Scheduler::resume(std::size_t index, const Time& time) {
    // Saved and restored because a running sequence may start another. The inner resume must not
    // clear the flag while the outer one is still at work.
    bool wasRunning = running_;
    running_ = true;
    Sequence::Handle h = sequences_[index].handle;
    h.resume();
    // The vector may have grown while the sequence ran; look the entry up again.
    Running& r = sequences_[index];
    // A finished coroutine stays suspended at its end, so its frame lives until sweep destroys it.
    if (h.done()) {
        r.cancelled = true;
    } else if (!r.cancelled) {
        arm(r, time);
    }
    running_ = wasRunning;
}

void Scheduler::sweep() {
    auto dead = [](Running& r) {
        if (r.cancelled || !r.owner) {
            r.handle.destroy();
            return true;
        }
        return false;
    };
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), dead), sequences_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.owner; }),
                 calls_.end());
}

void Scheduler::runDue(const Time& time) {
    running_ = true;
    // Delayed calls: those due now, by due time then by order of request. Calls requested while
    // these run wait for the next frame; a call cancelled by an earlier one does not run.
    std::vector<std::pair<double, std::uint64_t>> dueCalls;
    for (const auto& c : calls_) {
        if (c.owner && time.time() + kTimeSlack >= c.dueAt) {
            dueCalls.emplace_back(c.dueAt, c.order);
        }
    }
    // Pairs sort by due time, then by order: (1.0, 7) runs before (1.0, 9), and both before (1.5,
    // 2).
    std::sort(dueCalls.begin(), dueCalls.end());
    for (const auto& [dueAt, order] : dueCalls) {
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [o = order](const Call& c) { return c.order == o; });
        // An earlier call in this loop may have cancelled this one.
        if (it == calls_.end() || !it->owner) {
            continue;
        }
        Behaviour* b = it->owner.get();
        const OperationInfo* op = it->op;
        it->owner.reset(); // before the call: it may add calls and move the vector
        op->call(*b, Arg{});
    }

    // Sequences: each one that is due resumes once.
    for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
        Running& r = sequences_[i];
        if (r.cancelled || !r.owner) {
            continue;
        }
        if (!r.owner->object().activeInHierarchy()) {
            // Inactivity ends the sequence instead of pausing it, so activating the object again
            // does not continue it.
            r.cancelled = true;
            continue;
        }
        if (due(r, time)) {
            // r must not be used after this, since the resumed code may grow the vector.
            resume(i, time);
        }
    }
    running_ = false;
    sweep();
}

} // namespace furrow
