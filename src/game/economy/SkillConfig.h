#pragma once
#include "game/economy/GameParamType.h"

namespace game {

// One row of the skills window. SkillStep is carried but not read.
struct SkillConfig {
    GameParamType Type = GameParamType::None;
    float PriceStep = 0;
    float SkillStep = 0;

    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("PriceStep", PriceStep);
        v("SkillStep", SkillStep);
    }
};

}  // namespace game
