#pragma once
// Which side a combatant is on; stored in scene data as its number.
#include <cstdint>

namespace game {

enum class SideType : std::int32_t { None = 0, Player = 1, Enemy = 2 };

}  // namespace game
