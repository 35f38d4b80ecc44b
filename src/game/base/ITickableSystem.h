#pragma once

namespace game {

// A system advanced once per frame by the scene root, in binding order, with the scaled
// frame time. The loop skips every tick while the game is not in play.
class ITickableSystem {
public:
    virtual ~ITickableSystem() = default;
    virtual void Tick(float deltaTime) = 0;
};

}  // namespace game
