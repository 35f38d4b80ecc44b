#pragma once
// How the wave before a wave ends; read from the following wave's data.
#include <cstdint>

namespace game {

enum class WaveDelayType : std::int32_t {
    time = 0,
    preview_complete = 1,
    preview_start = 2,
    waveEnded = 3,
};

constexpr bool IsDefined(WaveDelayType t) { return t >= WaveDelayType::time && t <= WaveDelayType::waveEnded; }

}  // namespace game
