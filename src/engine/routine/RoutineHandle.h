#pragma once
// What RoutineRunner::Start answers: tells whether the routine still runs and stops it.
// Copies refer to the same routine; a handle outliving its routine or runner is harmless.
#include <memory>

namespace engine {

namespace detail {
struct RoutineState;
}

class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once the routine ended, was stopped, or its owner was destroyed.
    bool IsRunning() const;
    // Ends the routine without resuming it again. A routine may stop itself: it then runs on
    // to its next co_await and goes no further.
    void Stop();

    bool operator==(const RoutineHandle& o) const { return !_s.owner_before(o._s) && !o._s.owner_before(_s); }

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : _s(std::move(s)) {}
    std::weak_ptr<detail::RoutineState> _s;
};

}  // namespace engine
