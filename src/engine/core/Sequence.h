#pragma once
// Timed sequences: C++20 coroutines that wait on scaled time, real time, a condition or the next
// frame. The World's scheduler resumes them once per frame (after update) and destroys them when
// their behaviour's object is deactivated or destroyed.
//
//   Sequence Intro::play() {
//       co_await wait(1.5f);
//       banner->setActive(true);
//       co_await until([this] { return ready; });
//   }

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace furrow {

enum class WaitKind { NextFrame, ScaledTime, RealTime, Condition };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
};

class Sequence {
  public:
    struct promise_type {
        WaitRequest pending;
        double wakeAt = 0; // filled in by the scheduler when the wait is armed
        bool armed = false;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        h.promise().pending = std::move(request);
        h.promise().armed = false;
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time (stands still while the time scale is 0).
inline WaitAwaiter wait(float seconds) {
    return {{WaitKind::ScaledTime, seconds, {}}};
}
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter waitRealtime(float seconds) {
    return {{WaitKind::RealTime, seconds, {}}};
}
// What a wait's condition may be: a callable giving a bool that needs no destructor, so it may
// capture references, pointers, `this` and numbers but no owners. GCC 12 destroys a lambda made
// inside a co_await expression twice, once at a wrong address, so a captured shared pointer
// would be released twice when the sequence ends. Keep owners in the sequence's own locals and
// capture a pointer to them.
template <class F>
concept WaitCondition =
    std::is_trivially_destructible_v<std::remove_cvref_t<F>> && std::is_invocable_r_v<bool, F&>;

// Waits until the condition holds; checked once per frame.
template <WaitCondition F>
WaitAwaiter until(F&& condition) {
    return {{WaitKind::Condition, 0, std::function<bool()>(std::forward<F>(condition))}};
}
inline WaitAwaiter nextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}

} // namespace furrow
