/*
 * Drives routines from their first steps to their destruction. Start takes over the coroutine
 * frame, stores its state in a shared list and runs it to its first wait; Update then advances the
 * clocks and resumes the innermost coroutine of those whose wait is over. Stopping a suspended
 * routine destroys its frame at once, while a running one is only marked and is destroyed after it
 * suspends. Handles hold weak references to the same state.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

using detail::RoutineState;

// May be called repeatedly: root is emptied on the first call, so later ones find no frame to
// destroy.
void RoutineState::Finish() {
    finished = true;
    condition = nullptr;
    // Cleared first: destroying the frame runs destructors that may stop this routine again.
    if (auto h = std::exchange(root, {})) h.destroy();
    leaf = {};
}

bool RoutineHandle::IsRunning() const {
    auto s = _s.lock();
    return s && !s->finished && !s->stopRequested && !s->OwnerGone();
}

void RoutineHandle::Stop() {
    auto s = _s.lock();
    if (!s || s->finished) return;
    if (s->running)
        s->stopRequested = true;  // destroyed by whoever resumed it, once it suspends
    else
        s->Finish();
}

RoutineRunner::~RoutineRunner() {
    // Destructors of the frames' locals may call Start while the list is torn down; the flag makes
    // it answer an empty handle.
    _closing = true;
    auto all = std::move(_routines);
    for (auto& s : all) s->Finish();
}

RoutineHandle RoutineRunner::Start(Routine routine, const Lifetime* owner) {
    if (!routine) return {};
    if (_closing) return {};
    auto s = std::make_shared<RoutineState>();
    Routine::Handle h = routine.Release();
    // Needed before the first resume, because each co_await arms its wait through this pointer.
    // Awaited children receive it from their caller.
    h.promise().state = s.get();
    s->runner = this;
    s->root = h;
    s->leaf = h;
    if (owner) {
        s->hasOwner = true;
        s->ownerToken = owner->Token();
    }
    _routines.push_back(s);
    if (s->OwnerGone())
        s->Finish();
    else
        Resume(*s);
    return RoutineHandle(s);
}

// Tests root, not leaf: a finished child hands control back to its caller, so only the outermost
// coroutine's end finishes the routine.
void RoutineRunner::Resume(RoutineState& s) {
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.stopRequested || !s.root || s.root.done()) s.Finish();
}

bool RoutineRunner::Ready(RoutineState& s) const {
    using Wait = RoutineState::Wait;
    if (_frame <= s.armedFrame) return false;  // armed during this very update
    switch (s.wait) {
        case Wait::None:
        case Wait::NextFrame: return true;
        // With 0.5 s armed at 2.0, due is 2.499999, so an update that brings the clock to 2.5
        // passes.
        case Wait::Scaled: return _scaledNow >= s.due;
        case Wait::Realtime: return _unscaledNow >= s.due;
        case Wait::Until: return !s.condition || s.condition();
        case Wait::While: return !s.condition || !s.condition();
    }
    return true;
}

void RoutineRunner::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_updating) {
        Log::Error("RoutineRunner::Update called from inside a routine; ignored");
        return;
    }
    _updating = true;
    _scaledNow += scaledDeltaTime;
    _unscaledNow += unscaledDeltaTime;
    ++_frame;
    // Indices stay valid through the loop because entries are only added meanwhile; finished ones
    // are erased by Compact afterwards.
    const std::size_t count = _routines.size();  // later ones were started during this update
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> s = _routines[i];  // the vector may grow meanwhile
        if (s->finished) continue;
        if (s->OwnerGone()) {
            s->Finish();
            continue;
        }
        // Marked running: a condition that stops its own routine must not free the frame
        // its captures point into while it still runs.
        s->running = true;
        bool ready = Ready(*s);
        s->running = false;
        // The condition just evaluated may have stopped this routine or ended its owner's life, so
        // both are checked again before resuming.
        if (s->stopRequested || s->OwnerGone()) {
            s->Finish();
            continue;
        }
        if (!ready) continue;
        s->condition = nullptr;
        Resume(*s);
    }
    _updating = false;
    Compact();
}

void RoutineRunner::Compact() {
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void RoutineRunner::StopAll(const Lifetime& owner) {
    const LifeToken token = owner.Token();
    // Walks by index because stopping destroys frames, whose destructors may start routines and
    // reallocate the list.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (!s->hasOwner || s->finished) continue;
        if (s->ownerToken.SameLife(token)) RoutineHandle(s).Stop();
    }
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < _routines.size(); ++i) RoutineHandle(_routines[i]).Stop();
}

std::size_t RoutineRunner::RunningCount() const {
    std::size_t n = 0;
    for (auto& s : _routines) n += !s->finished && !s->stopRequested && !s->OwnerGone();
    return n;
}

}  // namespace engine
