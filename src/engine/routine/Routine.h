#pragma once
// A routine is a function that runs across frames: it pauses at `co_await` on one of the
// waits below and a RoutineRunner resumes it on the main thread inside a later frame.
//
//   Routine Drain(BuyPoint* self) {
//       while (self->PlayerInside()) {
//           co_await WaitRealtime(0.1f);
//           self->PayStep();
//       }
//   }
//   runner.Start(Drain(this), this);   // stops by itself when `this` is destroyed
//
// A routine may also await another routine (`co_await Blink(3);`), which runs at once as
// part of the caller until it ends; stopping the caller stops it too.
//
// Pass arguments by value or as pointers to long-lived objects. A coroutine lambda must not
// capture anything: its captures die with the lambda object while the routine still runs.
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
}

// Waits on scaled time (stops while the time scale is 0).
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
};
// Waits on unscaled ("real") time, which keeps running while the game is frozen.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
};
// Resumes on the next runner update.
struct NextFrame {};
// Resumes at the first update, from the next one on, at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
// Resumes at the first update, from the next one on, at which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct ChildAwaiter;

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any
        bool startingInline = false;     // running its first steps inside the caller's co_await

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Only the waits above may be awaited: anything else could resume the routine from
        // outside the frame.
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started is simply dropped.
    ~Routine() {
        if (_h) _h.destroy();
    }
    explicit operator bool() const { return static_cast<bool>(_h); }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : _h(h) {}
    Handle Release() { return std::exchange(_h, {}); }

    Handle _h;
};

// Runs an awaited routine as part of its caller.
struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() noexcept { return !child._h; }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

}  // namespace engine
