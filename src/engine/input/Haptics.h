#pragma once
// The light-impact haptic pulse of the device. The game asks for pulses; a front end that
// can vibrate listens to PulseEvent (the browser page calls navigator.vibrate). Global like
// the clock: one process drives one device.
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

class Haptics {
public:
    static void LightImpact();
    static engine::Event<>& PulseEvent();
    // Pulses asked for since the start (or the last ResetCount), for tests and the dump.
    static std::uint64_t Count();
    static void ResetCount();
};

}  // namespace engine
