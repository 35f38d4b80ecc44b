#pragma once
// What a new area opens. Stored in templates as numbers.
#include <cstdint>

namespace game {

enum class AreaPointType : std::int32_t {
    None = 0,
    ExpandRoom = 1,
    VisitorsRoom = 2,
};

}  // namespace game
