#pragma once
// Kinds of particle effect played through the effect factory. The numbers are stored in
// templates.
#include <cstdint>

namespace game {

enum class FXType : std::int32_t {
    None = 0,
    Poof = 1,
    BulletShoot = 2,
    BulletHit = 3,
    EnemyExplosion = 4,
    PlayerDie = 5,
    PlayerRespawn = 6,
    EnemyHit = 7,
};

}  // namespace game
