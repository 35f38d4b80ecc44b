#pragma once
// Pooled bullets in flight; arrive with the weapons.
#include "game/core/ITickableSystem.h"

namespace game {

class BulletFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
