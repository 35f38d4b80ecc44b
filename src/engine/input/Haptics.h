#pragma once
// The light-impact haptic pulse of the device. The game asks for pulses; a front end that
// can vibrate listens to PulseEvent (the browser page calls navigator.vibrate). Global like
// the clock: one process drives one device.
//
// A burst of requests (a stack of coins landing in one frame) is one pulse: PulseEvent comes
// at most once per MinInterval of real time, and never while the player has turned
// vibration off.
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

class Haptics {
public:
    static constexpr double MinInterval = 0.08;  // seconds of the unscaled clock

    static void LightImpact();
    static engine::Event<>& PulseEvent();
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Pulses asked for since the start (or the last ResetCount), for tests and the dump.
    static std::uint64_t Count();
    // Pulses that reached PulseEvent.
    static std::uint64_t Delivered();
    static void ResetCount();
};

}  // namespace engine
