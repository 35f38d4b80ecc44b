#include "engine/input/Haptics.h"

namespace engine {

namespace {
std::uint64_t& Pulses() {
    static std::uint64_t count = 0;
    return count;
}
}  // namespace

void Haptics::LightImpact() {
    ++Pulses();
    PulseEvent().Raise();
}

engine::Event<>& Haptics::PulseEvent() {
    static engine::Event<> event;
    return event;
}

std::uint64_t Haptics::Count() { return Pulses(); }
void Haptics::ResetCount() { Pulses() = 0; }

}  // namespace engine
