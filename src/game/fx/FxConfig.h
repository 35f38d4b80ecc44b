#pragma once
// One effect of a UniversalFx: its kind and the particle system that plays it.
#include "game/fx/FXType.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct FxConfig {
    FXType Type = FXType::None;
    engine::ParticleSystem* ParticleSystem = nullptr;
};

}  // namespace game
