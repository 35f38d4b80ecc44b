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
    // A stopped routine must not hand control back to its caller.
    if (p.parent && p.state && !p.state->stopRequested) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child._h.promise();
    cp.state = parent.promise().state;
    cp.parent = parent;
    cp.state->leaf = child._h;
    cp.state->wait = Wait::None;
    return child._h;
}

}  // namespace engine
