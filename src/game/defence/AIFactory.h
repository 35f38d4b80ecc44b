#pragma once
// Pooled units: hands them out of their pools, keeps one live list per kind, ticks every
// live unit each frame and takes them back.
//
//   AIEnemyBase* e = factory.SpawnEnemy();   // from the "AIEnemyBase" pool, Reset has run
//   factory.RemoveBaseEnemy(e);              // back to the pool
//
// Enemies so far; visitors, assistants, workers and mechanics arrive with the staff.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/pool/ScenePool.h"
#include "game/base/ITickableSystem.h"

namespace engine {
class Container;
}

namespace game {

class AIEnemyBase;
class AIEnemyBoss;
class BaseUnitView;
class IAttackTarget;

class AIFactory : public ITickableSystem {
public:
    using Pool = engine::ScenePool<engine::Component>;

    // The enemy pools of the composition root; live enemies go back when a level goes.
    void Construct(engine::Container& container);
    // For fixtures: the pools directly.
    void Construct(Pool* enemies, Pool* bosses);

    // Ticks copies of the live lists, so a unit may leave its list during its own tick.
    void Tick(float deltaTime) override;

    AIEnemyBase* SpawnEnemy();
    AIEnemyBoss* SpawnEnemyBoss();
    void RemoveBaseEnemy(AIEnemyBase* unit);
    void RemoveBossEnemy(AIEnemyBoss* unit);
    // The ordinary enemies, then the bosses.
    std::vector<IAttackTarget*> GetAllEnemies() const;
    const std::vector<AIEnemyBase*>& Enemies() const { return _enemies; }
    const std::vector<AIEnemyBoss*>& Bosses() const { return _bosses; }
    // Every live enemy back to its pool, without a death.
    void RemoveAllEnemies();

    // Assistants arrive with the staff: until then there are none to show, hide or spawn.
    void HideAssistants() {}
    void ShowAssistants() {}
    BaseUnitView* SpawnAssistant() { return nullptr; }

    // Live enemies.
    nlohmann::json Dump() const;

private:
    Pool* _enemyPool = nullptr;
    Pool* _bossPool = nullptr;
    std::vector<AIEnemyBase*> _enemies;
    std::vector<AIEnemyBoss*> _bosses;
    engine::ScopedSubscription _levelDestroyed;
};

}  // namespace game
