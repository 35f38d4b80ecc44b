#pragma once
// Live weapons; nothing creates them in play yet.
#include "game/base/ITickableSystem.h"

namespace game {

class WeaponFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
