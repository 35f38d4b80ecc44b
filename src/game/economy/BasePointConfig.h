#pragma once
// The configuration of one station kind: its prices and its parameters per level.
#include <vector>

#include "game/base/PointType.h"
#include "game/economy/CurrencyConfig.h"
#include "game/economy/PointLevelConfig.h"

namespace game {

struct BasePointConfig {
    PointType Type = PointType::None;
    std::vector<CurrencyConfig> Prices;
    std::vector<PointLevelConfig> Levels;

    // The parameter of that type at that level. A level beyond the table answers from the
    // last level entry; a parameter the level does not list answers BaseValue 1 (not 0), and
    // so does a configuration without any level.
    ParamConfig GetParam(int level, GameParamType paramType) const;
    // The first level entry whose Level equals `level`, or none (no fall-back).
    const PointLevelConfig* FindLevel(int level) const;

    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("Prices", Prices);
        v("Levels", Levels);
    }
};

}  // namespace game
