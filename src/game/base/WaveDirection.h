#pragma once
// The map edge an enemy group comes from; matched against each enemy generator's direction.
// The stored numbers skip 7 to 10.
#include <cstdint>

namespace game {

enum class WaveDirection : std::int32_t {
    UpCenter = 1,
    UpLeft = 2,
    UpRight = 3,
    RightCenter = 4,
    RightUpper = 5,
    RightLower = 6,
    LeftCenter = 11,
    LeftUpper = 12,
    LeftLower = 13,
    BottomCenter = 14,
    BottomRight = 15,
    BottomLeft = 16,
};

constexpr bool IsDefined(WaveDirection d) {
    auto v = static_cast<std::int32_t>(d);
    return (v >= 1 && v <= 6) || (v >= 11 && v <= 16);
}

}  // namespace game
