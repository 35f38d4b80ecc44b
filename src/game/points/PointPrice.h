#pragma once
// One amount a station asks at one of its levels, in one currency or good.
#include "game/economy/GameParamType.h"

namespace game {

struct PointPrice {
    int Level = 0;
    GameParamType Type = GameParamType::None;
    float Target = 0;   // the amount due
    float Current = 0;  // paid so far; an overpayment stays here
    bool IsCompleted = false;
};

}  // namespace game
