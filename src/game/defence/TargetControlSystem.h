#pragma once
// The static targets enemies pick from: every attack target under the level object
// (inactive ones included) and the player, collected once each time a level has set up.
// Enemies spawned later are never in the list.
#include <vector>

#include "engine/core/Event.h"
#include "game/base/TargetType.h"
#include "engine/math/Math.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace game {

class IAttackTarget;
class LevelSystem;

class TargetControlSystem {
public:
    void Construct(engine::Container& container);
    // Clears the list and fills it again from the current level and the player.
    void CollectTargets();
    // Collects from `level` and then from `extra` (the player), when given.
    void CollectTargets(engine::GameObject* level, IAttackTarget* extra);

    // The nearest by squared distance to Point(); on a tie the later one in the list wins.
    // Alive is not considered. None when no target qualifies.
    IAttackTarget* GetNearestTarget(const engine::Vec3& position) const;
    IAttackTarget* GetNearestTarget(const engine::Vec3& position, TargetType type) const;

    const std::vector<IAttackTarget*>& AllTargets() const { return _allTargets; }

private:
    IAttackTarget* Nearest(const engine::Vec3& position, bool anyType, TargetType type) const;

    LevelSystem* _levelSystem = nullptr;
    IAttackTarget* _player = nullptr;
    std::vector<IAttackTarget*> _allTargets;
    engine::ScopedSubscription _allInited;
};

}  // namespace game
