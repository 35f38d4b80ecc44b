#pragma once
// Registry of the level's stations; arrives with the point framework.
#include "game/core/ITickableSystem.h"

namespace game {

class PointsFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
