/*
 * Searches the balance lists in order by kind; a returned pointer leads into the vector and holds
 * until that list changes.
 */
#include "game/economy/BalanceConfig.h"

namespace game {

const BasePointConfig* BalanceConfig::FindPoint(PointType type) const {
    for (const BasePointConfig& p : Points)
        if (p.Type == type) return &p;
    return nullptr;
}

const UnitConfig* BalanceConfig::FindUnit(game::UnitType type) const {
    for (const UnitConfig& u : Units)
        if (u.UnitType == type) return &u;
    return nullptr;
}

}  // namespace game
