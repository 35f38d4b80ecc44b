#pragma once
#include <vector>

#include "game/base/UnitSkinType.h"
#include "game/base/UnitType.h"
#include "game/economy/ParamConfig.h"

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
