#pragma once
// Every pooled unit: hands units out of their pools, keeps one live list per kind, ticks
// every live unit each frame and takes them back. The kinds, in ticking order: visitors,
// assistants, workers, mechanics, ordinary enemies, bosses.
//
//   AIEnemyBase* e = factory.SpawnEnemy();   // from the "AIEnemyBase" pool, Reset has run
//   factory.RemoveBaseEnemy(e);              // back to the pool
//
// Workers and mechanics are never taken back; assistants go back when all saves are
// deleted (RemoveAllAI) and when their level goes.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/pool/ScenePool.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/ICustomers.h"
#include "game/units/IUnitFactory.h"

namespace engine {
class Container;
}

namespace game {

class AIAssistant;
class AICustomer;
class AIEnemyBase;
class AIEnemyBoss;
class AIMechanic;
class AIWorker;
class BaseUnitView;
class CollectableItemsFactory;
class IAttackTarget;

class AIFactory : public ITickableSystem, public IUnitFactory, public ICustomers {
public:
    using Pool = engine::ScenePool<engine::Component>;
    struct Pools {
        Pool* customers = nullptr;
        Pool* assistants = nullptr;
        Pool* workers = nullptr;
        Pool* mechanics = nullptr;
        Pool* enemies = nullptr;
        Pool* bosses = nullptr;
    };

    // The pools of the composition root; live enemies and assistants go back when a level goes.
    void Construct(engine::Container& container);
    // For fixtures: the pools directly.
    void Construct(const Pools& pools, CollectableItemsFactory* items = nullptr);
    void Construct(Pool* enemies, Pool* bosses) { Construct(Pools{nullptr, nullptr, nullptr, nullptr, enemies, bosses}); }

    // Ticks copies of the live lists, so a unit may leave its list during its own tick.
    void Tick(float deltaTime) override;

    AICustomer* SpawnCustomer() override;
    AIAssistant* SpawnAssistant() override;
    AIWorker* SpawnWorker() override;
    AIMechanic* SpawnMechanic() override;
    AIEnemyBase* SpawnEnemy();
    AIEnemyBoss* SpawnEnemyBoss();

    const std::vector<AICustomer*>& GetAllCustomers() const override { return _customers; }
    // The walking speed of every live visitor.
    void SetCustomersSpeed(float speed) override;
    const std::vector<AIAssistant*>& GetAllAssistant() const override { return _assistants; }
    const std::vector<AIWorker*>& GetAllWorkers() const override { return _workers; }
    std::vector<AIMechanic*> GetAllMechanics() const override { return _mechanics; }
    // The ordinary enemies, then the bosses.
    std::vector<IAttackTarget*> GetAllEnemies() const;
    const std::vector<AIEnemyBase*>& Enemies() const { return _enemies; }
    const std::vector<AIEnemyBoss*>& Bosses() const { return _bosses; }

    // Deletes what it carries, then back to the pool.
    void RemoveCustomer(AICustomer* customer) override;
    void RemoveAssistant(AIAssistant* assistant);
    void RemoveBaseEnemy(AIEnemyBase* unit);
    void RemoveBossEnemy(AIEnemyBoss* unit);
    // Every assistant back to its pool, then despawned; the other kinds stay.
    void RemoveAllAI() override;
    // Every live enemy back to its pool, without a death.
    void RemoveAllEnemies();

    // While a wave runs the assistants standing free are hidden.
    void HideAssistants();
    void ShowAssistants();

    // Live enemies.
    nlohmann::json Dump() const;
    // Every live worker, mechanic and assistant.
    nlohmann::json DumpStaff() const;
    // Every live visitor.
    nlohmann::json DumpVisitors() const;

private:
    Pools _pools;
    CollectableItemsFactory* _itemsFactory = nullptr;
    std::vector<AICustomer*> _customers;
    std::vector<AIAssistant*> _assistants;
    std::vector<AIWorker*> _workers;
    std::vector<AIMechanic*> _mechanics;
    std::vector<AIEnemyBase*> _enemies;
    std::vector<AIEnemyBoss*> _bosses;
    std::vector<BaseUnitView*> _ticking;  // the copy a tick walks
    engine::ScopedSubscription _levelDestroyed;
};

}  // namespace game
