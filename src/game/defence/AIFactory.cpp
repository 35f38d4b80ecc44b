#include "game/defence/AIFactory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/pool/ScenePools.h"
#include "game/core/LevelSystem.h"
#include "game/defence/AIEnemyBoss.h"

namespace game {

namespace {
template <typename T>
T* SpawnFrom(AIFactory::Pool* pool, std::vector<T*>& live) {
    if (!pool) return nullptr;
    T* unit = dynamic_cast<T*>(pool->Spawn());
    if (unit) live.push_back(unit);
    return unit;
}

template <typename T>
void RemoveFrom(AIFactory::Pool* pool, std::vector<T*>& live, T* unit) {
    auto it = std::find(live.begin(), live.end(), unit);
    if (it == live.end()) return;
    live.erase(it);
    if (pool) pool->Despawn(unit);
}
}  // namespace

void AIFactory::Construct(engine::Container& container) {
    if (auto* pools = container.Resolve<engine::ScenePools>())
        Construct(pools->Find("AIEnemyBase"), pools->Find("AIEnemyBoss"));
    if (auto* levels = container.Resolve<LevelSystem>())
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] { RemoveAllEnemies(); });
}

void AIFactory::Construct(Pool* enemies, Pool* bosses) {
    _enemyPool = enemies;
    _bossPool = bosses;
}

void AIFactory::Tick(float deltaTime) {
    const std::vector<AIEnemyBase*> enemies = _enemies;
    for (AIEnemyBase* e : enemies) e->Tick(deltaTime);
    const std::vector<AIEnemyBoss*> bosses = _bosses;
    for (AIEnemyBoss* b : bosses) b->Tick(deltaTime);
}

AIEnemyBase* AIFactory::SpawnEnemy() { return SpawnFrom(_enemyPool, _enemies); }
AIEnemyBoss* AIFactory::SpawnEnemyBoss() { return SpawnFrom(_bossPool, _bosses); }
void AIFactory::RemoveBaseEnemy(AIEnemyBase* unit) { RemoveFrom(_enemyPool, _enemies, unit); }
void AIFactory::RemoveBossEnemy(AIEnemyBoss* unit) { RemoveFrom(_bossPool, _bosses, unit); }

std::vector<IAttackTarget*> AIFactory::GetAllEnemies() const {
    std::vector<IAttackTarget*> all(_enemies.begin(), _enemies.end());
    all.insert(all.end(), _bosses.begin(), _bosses.end());
    return all;
}

void AIFactory::RemoveAllEnemies() {
    while (!_enemies.empty()) RemoveBaseEnemy(_enemies.back());
    while (!_bosses.empty()) RemoveBossEnemy(_bosses.back());
}

nlohmann::json AIFactory::Dump() const { return static_cast<int>(_enemies.size() + _bosses.size()); }

}  // namespace game
