#pragma once
// The one bullet of the game, pooled as "SmallBullet".
#include "game/defence/BulletView.h"

namespace game {

class SmallBullet : public BulletView {};

}  // namespace game
