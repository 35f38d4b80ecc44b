#pragma once
// Live weapons. NOT BUILT YET: nothing creates them in play.
#include "game/base/ITickableSystem.h"

namespace game {

class WeaponFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
