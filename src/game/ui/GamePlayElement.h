#pragma once
// Kinds of heads-up element other code looks up (the currency counters are the targets of
// flying currency icons, so Soft and Hard share their numbers with GameParamType).
#include <cstdint>

namespace game {

enum class GamePlayElement : std::int32_t {
    None = 0,
    Soft = 1,
    Hard = 2,
    SkillsButton = 3,
    Res1 = 4,
    Res2 = 5,
};

}  // namespace game
