#pragma once
// What kind of thing an attacker aims at; stored in scene data as its number.
#include <cstdint>

namespace game {

enum class TargetType : std::int32_t { None = 0, Unit = 1, Point = 2, Player = 3, Gate = 4 };

}  // namespace game
