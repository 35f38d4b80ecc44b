#include <algorithm>
#include <thread>

#include "engine/time/Time.h"

namespace engine {

FrameLimiter::FrameLimiter() : _last(std::chrono::steady_clock::now()) {}

float FrameLimiter::EndFrame() {
    using namespace std::chrono;
    int fps = Time::TargetFrameRate();
    if (fps > 0) {
        auto budget = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        auto due = _last + budget;
        if (steady_clock::now() < due) std::this_thread::sleep_until(due);
    }
    auto now = steady_clock::now();
    float dt = duration<float>(now - _last).count();
    _last = now;
    // A stall (debugger, window drag) must not become one giant step.
    return std::min(dt, 0.1f);
}

}  // namespace engine
