#pragma once
// Mini-games. NOT BUILT YET: the game has none, so its tick walks an empty list.
#include "game/base/ITickableSystem.h"

namespace game {

class MiniGameFactory : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
