/*
 * Keeps the list of attack targets and answers which one lies nearest to a position. The level
 * system's OnAllInited event refills the list, and both public lookups end in one linear search
 * over it. The list holds plain pointers, so it is only as fresh as the last collection.
 */
#include "game/defence/TargetControlSystem.h"

#include "engine/core/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/base/IAttackTarget.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"

namespace game {

void TargetControlSystem::Construct(engine::Container& container) {
    _levelSystem = container.Resolve<LevelSystem>();
    _player = container.Resolve<IAttackTarget>();
    if (_levelSystem) _allInited = _levelSystem->OnAllInited.Subscribe([this] { CollectTargets(); });
}

void TargetControlSystem::CollectTargets() {
    LevelView* level = _levelSystem ? _levelSystem->CurrentLevel() : nullptr;
    CollectTargets(level ? level->Owner() : nullptr, _player);
}

void TargetControlSystem::CollectTargets(engine::GameObject* level, IAttackTarget* extra) {
    // Without a level the list ends up holding just the extra target, or nothing.
    _allTargets.clear();
    if (level) _allTargets = level->GetComponentsInChildren<IAttackTarget>(true);
    if (extra) _allTargets.push_back(extra);
}

IAttackTarget* TargetControlSystem::GetNearestTarget(const engine::Vec3& position) const {
    return Nearest(position, true, TargetType::None);
}

IAttackTarget* TargetControlSystem::GetNearestTarget(const engine::Vec3& position, TargetType type) const {
    return Nearest(position, false, type);
}

IAttackTarget* TargetControlSystem::Nearest(const engine::Vec3& position, bool anyType, TargetType type) const {
    IAttackTarget* best = nullptr;
    float bestSq = 0.0f;
    for (IAttackTarget* t : _allTargets) {
        if (!anyType && t->TargetType() != type) continue;
        engine::Transform* point = t->Point();
        if (!point) continue;
        const engine::Vec3 d = point->Position() - position;
        const float sq = glm::dot(d, d);
        // The first candidate is taken whatever its distance, because bestSq starts at 0. With
        // squared distances 9, 4 and 4 the third target is returned.
        if (!best || sq <= bestSq) {
            best = t;
            bestSq = sq;
        }
    }
    return best;
}

}  // namespace game
