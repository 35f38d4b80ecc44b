#include "engine/routine/Routine.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

using Wait = detail::RoutineState::Wait;

namespace {
// Due times are compared with this slack so that waits of whole frames (0.1 s at 60 fps)
// are not pushed one frame late by float rounding of the frame times.
constexpr double Slack = 1e-6;

void ArmTimed(detail::RoutineState* s, Wait kind, float seconds) {
    s->wait = kind;
    double now = kind == Wait::Scaled ? s->runner->ScaledNow() : s->runner->UnscaledNow();
    s->due = now + static_cast<double>(seconds) - Slack;
    s->armedFrame = s->runner->FrameCount();
}

void ArmCondition(detail::RoutineState* s, Wait kind, std::function<bool()> c) {
    s->wait = kind;
    s->condition = std::move(c);
    s->armedFrame = s->runner->FrameCount();
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    ArmTimed(state, Wait::Scaled, w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    ArmTimed(state, Wait::Realtime, w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    state->wait = Wait::NextFrame;
    state->armedFrame = state->runner->FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    ArmCondition(state, Wait::Until, std::move(w.condition));
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    ArmCondition(state, Wait::While, std::move(w.condition));
    return {};
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends (with its callers); the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an error: {0}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown error");
    }
    if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Ended within the caller's co_await: back to ChildAwaiter::await_suspend, which goes on.
    if (p.startingInline) return std::noop_coroutine();
    // Ended later, resumed by the runner: the caller continues. A stopped routine must not.
    if (p.parent && p.state && !p.state->stopRequested) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    Handle h = child._h;
    promise_type& cp = h.promise();
    detail::RoutineState* s = parent.promise().state;
    cp.state = s;
    cp.parent = parent;
    s->leaf = h;
    s->wait = Wait::None;
    // Its first steps run as a plain call rather than a transfer, so that a loop awaiting
    // children that end at once does not pile up stack frames (unoptimised builds make no
    // tail calls).
    cp.startingInline = true;
    h.resume();
    cp.startingInline = false;
    if (s->stopRequested) return true;  // the runner destroys it all once this returns
    if (!h.done()) return true;         // waiting; its end hands control back to the caller
    s->leaf = parent;
    return false;                       // ended at once: the caller goes straight on
}

}  // namespace engine
