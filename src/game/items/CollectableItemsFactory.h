#pragma once
// Pooled items and their transfers; arrive with the items.
#include "game/core/ITickableSystem.h"

namespace game {

class CollectableItemsFactory : public ITickableSystem {
public:
    void Init() {}
    void Tick(float deltaTime) override {}
};

}  // namespace game
