#pragma once
#include <vector>

#include "game/economy/GameParamType.h"
#include "game/economy/TruckLevelConfig.h"

namespace game {

// The rewards of one truck kind (GreenTruck, BaseWeapon, OrangeTruck) by level.
struct TruckConfig {
    GameParamType TruckType = GameParamType::None;
    std::vector<TruckLevelConfig> TruckLevelConfigs;

    template <class V>
    void Visit(V& v) {
        v("TruckType", TruckType);
        v("TruckLevelConfigs", TruckLevelConfigs);
    }
};

}  // namespace game
