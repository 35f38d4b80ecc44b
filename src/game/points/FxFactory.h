#pragma once
// Pooled particle effects; arrive with the indicators.
#include "game/core/ITickableSystem.h"

namespace game {

class FxFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
