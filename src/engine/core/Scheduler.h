#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace furrow {

class Behaviour;
class Log;
class Time;
struct OperationInfo;

// Delayed calls by operation name and running sequences. Both belong to a behaviour: a call is
// dropped when its object is destroyed; a sequence ends when its object is deactivated or
// destroyed. Everything due runs in World::frame() after update.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void invoke(Behaviour& owner, const OperationInfo& op, double dueAt);
    void cancel(const Behaviour& owner, std::string_view op); // empty op: every call of owner
    bool isInvoking(const Behaviour& owner, std::string_view op) const;
    std::size_t pendingCalls() const { return calls_.size(); }

    // Runs the sequence up to its first wait.
    void start(Behaviour& owner, Sequence sequence, const Time& time);
    void stopSequences(const Behaviour& owner);
    std::size_t runningSequences() const { return sequences_.size(); }

    void runDue(const Time& time);

  private:
    struct Call {
        Ref<Behaviour> owner;
        const OperationInfo* op;
        double dueAt;
        std::uint64_t order;
    };
    struct Running {
        Ref<Behaviour> owner;
        const Behaviour* key;
        Sequence::Handle handle;
        double wakeAt = 0;
        bool cancelled = false;
    };

    void arm(Running& r, const Time& time);
    bool due(const Running& r, const Time& time) const;
    void resume(std::size_t index, const Time& time);
    void sweep();

    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

} // namespace furrow
