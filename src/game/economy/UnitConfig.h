#pragma once
#include <vector>

#include "game/economy/ParamConfig.h"
#include "game/units/UnitSkinType.h"
#include "game/units/UnitType.h"

namespace game {

// The parameters (speed, capacity, health ...) and the skin of one unit kind.
struct UnitConfig {
    game::UnitType UnitType = game::UnitType::Player;
    UnitSkinType Skin = UnitSkinType::None;
    std::vector<ParamConfig> ParamConfigs;

    template <class V>
    void Visit(V& v) {
        v("UnitType", UnitType);
        v("Skin", Skin);
        v("ParamConfigs", ParamConfigs);
    }
};

}  // namespace game
