#include "engine/input/Haptics.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
struct State {
    std::uint64_t asked = 0, delivered = 0;
    bool enabled = true;
    double last = -1e9;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Haptics::LightImpact() {
    State& s = S();
    ++s.asked;
    const double now = Time::UnscaledNow();
    // The clock restarts with a new game; a pulse "in the future" is from the last one.
    if (!s.enabled || (now - s.last < MinInterval && now >= s.last)) return;
    s.last = now;
    ++s.delivered;
    PulseEvent().Raise();
}

engine::Event<>& Haptics::PulseEvent() {
    static engine::Event<> event;
    return event;
}

void Haptics::SetEnabled(bool enabled) { S().enabled = enabled; }
bool Haptics::Enabled() { return S().enabled; }
std::uint64_t Haptics::Count() { return S().asked; }
std::uint64_t Haptics::Delivered() { return S().delivered; }
void Haptics::ResetCount() {
    S().asked = 0;
    S().delivered = 0;
    S().last = -1e9;
}

}  // namespace engine
