#pragma once
// Small value types shared by the interface model: rectangles, colours, nine-way alignment.
// Interface coordinates put the origin at the bottom-left with Y up, like GL and like the
// screen pixels the pointer is reported in (the front end flips window Y before feeding it).
#include "engine/math/Math.h"

namespace engine {

// RGBA, each 0..1 (x, y, z, w: the build keeps glm to xyzw names, so alpha is .w).
using Color = Vec4;

struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

// Where content sits inside its box. The numeric order is the one data files use.
enum class Alignment {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// 0 left / 0.5 centre / 1 right, and 0 bottom / 0.5 middle / 1 top.
inline Vec2 AlignmentFactors(Alignment a) {
    int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

}  // namespace engine
