#pragma once
// The answer of a path query: a status and the corners to walk through, start first and
// end last, on the floor plane of the grid.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct NavPath {
    // Numbered as in the usual navigation-mesh runtimes, so game data can store them.
    enum class Status {
        Complete = 0,  // ends at the destination (or the nearest walkable point to it)
        Partial = 1,   // the destination cannot be reached; ends at the closest reachable point
        Invalid = 2,   // no path at all (no walkable ground)
    };

    Status status = Status::Invalid;
    std::vector<Vec3> corners;

    bool Valid() const { return status != Status::Invalid && !corners.empty(); }
    const Vec3& End() const { return corners.back(); }
    // Sum of the straight legs between corners.
    float Length() const;
    void Clear() {
        status = Status::Invalid;
        corners.clear();
    }
};

}  // namespace engine
