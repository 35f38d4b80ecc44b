#pragma once
// The saved state of every station of the level, in the point factory's order.
#include <vector>

#include "game/save/PointData.h"

namespace game {

struct PointsData {
    int Region = 0;  // always written as 0 and never read: each record carries its own
    std::vector<PointData> Points;

    template <class V>
    void Visit(V& v) {
        v("Region", Region);
        v("Points", Points);
    }

    bool operator==(const PointsData&) const = default;
};

}  // namespace game
