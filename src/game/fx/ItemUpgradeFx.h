#pragma once
// An effect object whose behaviour is all in its template (particles, clips).
#include "game/fx/BaseFx.h"

namespace game {

class ItemUpgradeFx : public BaseFx {};

}  // namespace game
