// Timed routines: C++20 coroutines that wait on game time, real time or the next frame.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace qv {

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
};

/// The return type of a routine body. Owns its coroutine until it is handed to a component
/// with `start_routine`; a routine never started is destroyed unrun.
class Routine {
public:
    struct promise_type {
        Wait wait;
        bool failed = false;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The game raises no exceptions of its own; one escaping a routine ends that routine.
        void unhandled_exception() { failed = true; }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Hands the coroutine over; this Routine is empty afterwards.
    handle_type release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    explicit Routine(handle_type h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

/// Awaitable that records what the routine waits for and suspends it.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

/// Suspends until `seconds` of game time have passed (held while the time scale is 0).
inline WaitAwaiter wait_seconds(double seconds) { return {{Wait::Kind::GameSeconds, seconds}}; }
/// Suspends until `seconds` of real time have passed, whatever the time scale.
inline WaitAwaiter wait_realtime(double seconds) { return {{Wait::Kind::RealSeconds, seconds}}; }
/// Suspends until the next frame's routine step, whatever the time scale.
inline WaitAwaiter next_frame() { return {{Wait::Kind::NextFrame, 0}}; }

}  // namespace qv
