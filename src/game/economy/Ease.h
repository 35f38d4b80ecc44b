#pragma once
// An easing curve as configuration stores it: the tween module's own numbering; numbers it
// does not name are refused at load (engine::IsDefined).
#include "engine/tween/Ease.h"

namespace game {

using Ease = engine::Ease;

}  // namespace game
