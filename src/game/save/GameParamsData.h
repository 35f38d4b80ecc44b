#pragma once
// One saved core parameter: its type and value.
#include "game/economy/GameParamType.h"

namespace game {

struct GameParamsData {
    GameParamType Type = GameParamType::None;
    float Value = 0;

    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("Value", Value);
    }

    bool operator==(const GameParamsData&) const = default;
};

}  // namespace game
