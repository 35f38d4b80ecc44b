#pragma once
#include <vector>

#include "game/economy/ParamConfig.h"

namespace game {

// The parameters of a station at one level.
struct PointLevelConfig {
    int Level = 0;
    std::vector<ParamConfig> Params;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Params", Params);
    }
};

}  // namespace game
