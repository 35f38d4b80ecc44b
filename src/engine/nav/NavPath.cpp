/*
 * Sums the path's legs on the ground plane; under two corners give 0.
 */
#include "engine/nav/NavPath.h"

namespace engine {

float NavPath::Length() const {
    float sum = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += math::DistanceXZ(corners[i - 1], corners[i]);
    return sum;
}

}  // namespace engine
