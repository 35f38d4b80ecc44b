#pragma once
// Conveyor goods. NOT BUILT YET: nothing takes from this pool in play.
#include "game/base/ITickableSystem.h"

namespace game {

class ConveyorItemFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
