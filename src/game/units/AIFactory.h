#pragma once
// Pooled units (enemies, staff, assistants) and their ticks.
#include "game/core/ITickableSystem.h"

namespace game {

class AIFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
