#pragma once
// The kind of a projectile; stored in scene data as its number.
#include <cstdint>

namespace game {

enum class BulletType : std::int32_t { Base = 0 };

}  // namespace game
