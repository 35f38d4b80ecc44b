#pragma once
#include "game/base/UnitType.h"

namespace game {

// A sub-group of a wave group: how many enemies of one kind (BaseEnemy or EnemyBoss).
// Amount must be at least 1; the loader refuses less.
struct EnemiesData {
    game::UnitType UnitType = game::UnitType::BaseEnemy;
    int Amount = 0;

    template <class V>
    void Visit(V& v) {
        v("UnitType", UnitType);
        v("Amount", Amount);
    }
};

}  // namespace game
