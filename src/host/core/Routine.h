#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace host {

using RoutineId = std::int64_t;

// What a suspended routine waits for. The scheduler tests it once per frame against the clock
// sampled for that frame.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, While, Routine };
    Kind kind = Kind::NextFrame;
    double until = 0;  // s, on the game or real clock
    std::function<bool()> predicate;
    std::int64_t routine = 0;  // the awaited routine's id (Kind::Routine)
};

// The return type of a routine: a C++20 coroutine started with Behaviour::startRoutine.
// Move-only; once started, the scheduler is its one owner and resumer. A routine may
// `co_await` another routine: the inner one runs under the same scheduler and owner, at once up
// to its first wait, and its caller resumes in the same frame the inner one ends. Stopping the
// caller (or its owner) stops the inner one with it. See the notes on captures at the end.
class Routine final {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine to its resumer.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    struct Awaiter;
    // co_await routine(): runs it as a part of the awaiting routine.
    Awaiter operator co_await() &&;

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
double gameClockNow();
double realClockNow();
// Starts child under the scheduler resuming parent; true when parent must wait for it to end.
bool awaitRoutine(Routine::Handle parent, Routine::Handle child);
}  // namespace detail

struct Routine::Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent) { return detail::awaitRoutine(parent, std::exchange(child, {})); }
    void await_resume() const noexcept {}
    ~Awaiter() {
        if (child) child.destroy();
    }
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{release()}; }

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
};

// co_await WaitSeconds{s}: resume once s seconds of game time have passed (frozen while the time
// scale is 0).
struct WaitSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::GameSeconds, detail::gameClockNow() + seconds, {}}};
    }
};

// co_await WaitRealSeconds{s}: resume after s seconds of real (unscaled) time.
struct WaitRealSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::RealSeconds, detail::realClockNow() + seconds, {}}};
    }
};

// co_await WaitUntil{pred}: resume in the first frame (from the next one on) where pred() is true.
struct WaitUntil {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::Until, 0, predicate}}; }
};

// co_await WaitWhile{pred}: resume in the first frame (from the next one on) where pred() is false.
struct WaitWhile {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::While, 0, predicate}}; }
};

}  // namespace host

// Notes on what a routine may capture.
// - A routine's frame outlives the call that made it and may be resumed many frames later. Take
//   parameters by value (a std::string, not a std::string_view or const std::string&): a
//   reference parameter points at the caller's temporary, which is gone after the first wait.
// - A member routine may use `this` freely: the scheduler stops and destroys every routine of a
//   component before the component goes (deactivation or destruction of its object), so `this`
//   is alive whenever the body runs. The same holds for a lambda coroutine's captures only if the
//   lambda object itself outlives the routine: prefer member routines, or pass what a lambda
//   needs as coroutine parameters.
// - Other objects (scene objects, components of other objects, assets) may be destroyed while
//   the routine waits: hold them as Ref<T> and test the ref after every co_await.
// - WaitUntil/WaitWhile predicates run inside the scheduler's pass; they may start and stop
//   routines (the pass is safe against both) but should only read state.
