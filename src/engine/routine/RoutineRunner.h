#pragma once
// Runs routines (see Routine.h) on the main thread. Whoever runs the frame owns one runner
// and calls Update once per frame; every resumption happens inside that call, except the
// first steps of a routine, which run inside Start up to its first co_await.
//
// A wait armed during a frame counts time from the next Update on, so call Update at the
// start of the frame (before the systems' ticks) to have "wait 0.5 s" mean 0.5 s from the
// moment of the call. Starting and stopping routines, also from inside a routine, is safe.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class RoutineRunner;

namespace detail {

struct RoutineState {
    enum class Wait { None, NextFrame, Scaled, Realtime, Until, While };

    RoutineRunner* runner = nullptr;
    std::coroutine_handle<> root;  // owned; destroying it destroys awaited child routines too
    std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
    Wait wait = Wait::None;
    double due = 0;                // on the clock of the wait's kind
    std::uint64_t armedFrame = 0;
    std::function<bool()> condition;
    LifeToken ownerToken;
    bool hasOwner = false;
    bool running = false;        // some frame of this routine is executing right now
    bool stopRequested = false;  // stop as soon as it suspends
    bool finished = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() { Finish(); }

    bool OwnerGone() const { return hasOwner && ownerToken.Expired(); }
    void Finish();
};

}  // namespace detail

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    // Destroys every routine frame that is still alive (their locals are destroyed).
    ~RoutineRunner();

    // Runs the routine at once up to its first co_await. With an owner (a GameObject, a
    // Component, anything that is a Lifetime) it stops when the owner's lifetime ends
    // (destroyed, or returned to its pool) and never resumes after that.
    RoutineHandle Start(Routine routine, const Lifetime* owner = nullptr);
    RoutineHandle Start(Routine routine, const Lifetime& owner) { return Start(std::move(routine), &owner); }

    void Stop(RoutineHandle& handle) { handle.Stop(); }
    // Stops every routine started with this owner.
    void StopAll(const Lifetime& owner);
    void StopAll();

    // Advances the runner's two clocks and resumes every routine whose wait is over, in the
    // order they were started. Routines started meanwhile first get a chance next Update.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Routines that have not ended yet.
    std::size_t RunningCount() const;

    double ScaledNow() const { return _scaledNow; }
    double UnscaledNow() const { return _unscaledNow; }
    std::uint64_t FrameCount() const { return _frame; }

private:
    bool Ready(detail::RoutineState& s) const;
    static void Resume(detail::RoutineState& s);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    double _scaledNow = 0;
    double _unscaledNow = 0;
    std::uint64_t _frame = 0;
    bool _updating = false;
    bool _closing = false;
};

}  // namespace engine
