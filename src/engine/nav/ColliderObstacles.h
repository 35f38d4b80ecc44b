#pragma once
// Turns the solid, static colliders of a scene subtree into navigation obstacles, so a
// level's walls and props shape the walkable grid. Triggers and colliders under a moving
// (non-kinematic) body are left out: they do not block a walker for long.
#include <vector>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"

namespace engine {

class Collider;
class GameObject;

// The obstacle a collider stands for on the ground plane.
NavObstacle ObstacleOf(const Collider& collider);
// Adds one obstacle per static solid collider under `root` (inactive ones included, as
// disabled obstacles) and answers their ids.
std::vector<NavGrid::ObstacleId> AddStaticColliders(NavGrid& grid, const GameObject& root);

}  // namespace engine
