/*
 * Fixed-width state values for an arrow; a zero-initialised one is None.
 */
#pragma once
#include <cstdint>

namespace game {

enum class ArrowState : std::int32_t { None = 0, Show = 1, Hide = 2 };

}  // namespace game
