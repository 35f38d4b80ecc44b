#pragma once
// What the game needs from its template catalogue before it starts, so that a gap is one
// error at start and not a game that waits for ever in Loading or stops at the first
// victory: the scene, a level template for every level number the balance plays, the enemy
// of every kind the waves send, and the weapons' bullet.
#include "game/economy/BalanceConfig.h"
#include "game/economy/Prefabs.h"

namespace game {

class StartCheck {
public:
    // Throws engine::DataError with one line per missing template.
    static void Run(const Prefabs& prefabs, const BalanceConfig& balance);
};

}  // namespace game
