#pragma once
// What an upgrade row of a window asks the system it belongs to (the player's, the staff's
// or the trucks' upgrades): the level and price of a parameter, whether it can be raised,
// its values, and the purchase itself. The caller pays; UpgradeParam only raises the level.
#include "game/economy/GameParamType.h"

namespace game {

class IUpgradeSystem {
public:
    virtual ~IUpgradeSystem() = default;
    virtual int GetPrice(GameParamType type) const = 0;
    virtual int GetLevel(GameParamType type) const = 0;
    virtual bool CanUpgrade(GameParamType type) const = 0;
    virtual bool IsCap(GameParamType type) const = 0;
    // nextLevel 0: the value at the current level; 1: at the next.
    virtual float GetParamValue(GameParamType type, int nextLevel) const = 0;
    virtual void UpgradeParam(GameParamType type) = 0;
};

}  // namespace game
