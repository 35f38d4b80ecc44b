#pragma once
// How broken a gate looks; stored as its number.
#include <cstdint>

namespace game {

enum class GateCrushState : std::int32_t { Good = 0, Normal = 1, Broked = 2, Empty = 3 };

// "Good", "Normal", "Broked", "Empty"; "" for a value outside the list.
const char* GateCrushStateName(GateCrushState state);

}  // namespace game
