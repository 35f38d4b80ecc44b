#pragma once
// Cue points of animation clips that game code reacts to.
#include <cstdint>

namespace game {

enum class AnimationEventType : std::int32_t {
    None = 0,
    ConveyorCycleStart = 1,
    ConveyorCycleComplete = 2,
    SpawnPrisoner = 3,
    Shoot = 4,
};

}  // namespace game
