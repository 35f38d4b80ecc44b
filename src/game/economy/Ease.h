#pragma once
// An easing curve as configuration stores it: the tween module's own numbering.
#include "engine/tween/Ease.h"

namespace game {

using Ease = engine::Ease;

// The curves the tween module can play; other numbers in data are refused at load.
constexpr bool IsDefined(Ease e) { return e >= Ease::Unset && e <= Ease::InOutBounce; }

}  // namespace game
