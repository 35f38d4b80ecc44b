#pragma once
// The player character as the player's upgrades see it: a bought level sets the player's
// own parameter of that type.
#include "game/economy/GameParamType.h"

namespace game {

class IPlayerParams {
public:
    virtual ~IPlayerParams() = default;
    // Nothing when the player has no parameter of that type.
    virtual void ChangeParamValue(GameParamType type, float value) = 0;
};

}  // namespace game
