#pragma once
// Turns the joystick into player movement; arrives with the player.
#include "game/core/ITickableSystem.h"

namespace game {

class PlayerInputSystem : public ITickableSystem {
public:
    void Tick(float deltaTime) override {}
};

}  // namespace game
