#pragma once
#include <vector>

#include "game/economy/GameParamType.h"
#include "game/economy/ParamValueConfig.h"

namespace game {

// The upgrade table of one parameter (player, staff or truck upgrades).
struct UpgradeParamConfig {
    GameParamType Type = GameParamType::None;
    std::vector<ParamValueConfig> ParamValueConfigs;

    // The first entry whose Level equals `level`, or none.
    const ParamValueConfig* FindLevel(int level) const {
        for (const ParamValueConfig& c : ParamValueConfigs)
            if (c.Level == level) return &c;
        return nullptr;
    }

    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("ParamValueConfigs", ParamValueConfigs);
    }
};

}  // namespace game
