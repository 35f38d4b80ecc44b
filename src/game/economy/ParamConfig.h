#pragma once
#include "game/economy/GameParamType.h"

namespace game {

// One configured number: a parameter type and its base value (also a price: currency and
// amount).
struct ParamConfig {
    GameParamType ParamType = GameParamType::None;
    float BaseValue = 0;

    template <class V>
    void Visit(V& v) {
        v("ParamType", ParamType);
        v("BaseValue", BaseValue);
    }
};

}  // namespace game
