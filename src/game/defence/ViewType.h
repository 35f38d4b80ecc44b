#pragma once
// Layout of a weapon station: Mirror swaps its upgrade point and its loading zone.
#include <cstdint>

namespace game {

enum class ViewType : std::int32_t { Single = 0, Mirror = 1 };

}  // namespace game
