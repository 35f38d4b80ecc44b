#pragma once
// A marker on an object the tutorial points at; its offset is where the target arrow
// hovers above it. The tutorial's target component implements it.
#include "engine/math/Math.h"

namespace game {

class ITutorialTargetMarker {
public:
    virtual ~ITutorialTargetMarker() = default;
    virtual engine::Vec3 Offset() const = 0;
};

}  // namespace game
