#pragma once
#include <vector>

#include "game/economy/ParamConfig.h"

namespace game {

// What a station costs at one level: one ParamConfig per currency or good (type, amount).
struct CurrencyConfig {
    int Level = 0;
    std::vector<ParamConfig> Prices;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Prices", Prices);
    }
};

}  // namespace game
