/*
 * Moves units between their scene pools and six live lists, one for each kind. Spawning takes a
 * unit from its pool and appends it to the list; removal erases it there and despawns it. Ticking,
 * speed changes and dumps walk these lists, so a unit takes part only while it is listed.
 * Construct must supply the pools first, as a kind without a pool spawns null.
 */
#include "game/defence/AIFactory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/pool/ScenePools.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelSystem.h"
#include "game/defence/AIEnemyBoss.h"
#include "game/economy/GameParam.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IStorage.h"
#include "game/items/PointStorageView.h"
#include "game/units/AIAssistant.h"
#include "game/units/AICustomer.h"
#include "game/units/BaseUnitView.h"
#include "game/units/AIMechanic.h"
#include "game/units/AIWorker.h"

namespace game {

namespace {
// The pool hands out plain components, so the type is checked by the cast. A missing pool or a
// failed cast gives null and adds nothing to the list.
template <typename T>
T* SpawnFrom(AIFactory::Pool* pool, std::vector<T*>& live) {
    if (!pool) return nullptr;
    T* unit = dynamic_cast<T*>(pool->Spawn());
    if (unit) live.push_back(unit);
    return unit;
}

// The list decides whether a unit is out. A second removal of the same unit finds nothing, returns
// false and does not reach the pool, so a unit is not despawned twice through here.
template <typename T>
bool RemoveFrom(AIFactory::Pool* pool, std::vector<T*>& live, T* unit) {
    auto it = std::find(live.begin(), live.end(), unit);
    if (it == live.end()) return false;
    live.erase(it);
    if (pool) pool->Despawn(unit);
    return true;
}

// A tick may spawn or remove units, so the loop walks a copy: kept in `scratch`, which has
// grown to the crowd's size after the first waves and allocates no more.
template <typename T>
void TickCopy(const std::vector<T*>& live, std::vector<BaseUnitView*>& scratch, float dt) {
    // A unit removed by an earlier one in this pass is still in the copy and gets this last tick;
    // one added to the same list waits for the next frame. The cast back is valid because the copy
    // was filled from T pointers.
    scratch.assign(live.begin(), live.end());
    for (BaseUnitView* unit : scratch) static_cast<T*>(unit)->Tick(dt);
}
}  // namespace

void AIFactory::Construct(engine::Container& container) {
    if (auto* pools = container.Resolve<engine::ScenePools>())
        Construct(Pools{pools->Find("AICustomer"), pools->Find("AIAssistant"), pools->Find("AIWorker"),
                        pools->Find("AIMechanic"), pools->Find("AIEnemyBase"), pools->Find("AIEnemyBoss")},
                  container.Resolve<CollectableItemsFactory>());
    if (auto* levels = container.Resolve<LevelSystem>())
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] {
            RemoveAllEnemies();
            // They stood in the level that goes; the saved count brings working ones back.
            RemoveAllAI();
        });
}

void AIFactory::Construct(const Pools& pools, CollectableItemsFactory* items) {
    _pools = pools;
    _itemsFactory = items;
}

void AIFactory::Tick(float deltaTime) {
    // Each list is copied only when its turn comes, so an enemy spawned during a visitor's tick is
    // already ticked in this frame.
    TickCopy(_customers, _ticking, deltaTime);
    TickCopy(_assistants, _ticking, deltaTime);
    TickCopy(_workers, _ticking, deltaTime);
    TickCopy(_mechanics, _ticking, deltaTime);
    TickCopy(_enemies, _ticking, deltaTime);
    TickCopy(_bosses, _ticking, deltaTime);
}

// Reaches only the visitors live at this moment; one spawned later is not touched by this call.
void AIFactory::SetCustomersSpeed(float speed) {
    for (AICustomer* c : _customers) c->ApplySpeed(speed);
}

AICustomer* AIFactory::SpawnCustomer() { return SpawnFrom(_pools.customers, _customers); }
AIAssistant* AIFactory::SpawnAssistant() { return SpawnFrom(_pools.assistants, _assistants); }
AIWorker* AIFactory::SpawnWorker() { return SpawnFrom(_pools.workers, _workers); }
AIMechanic* AIFactory::SpawnMechanic() { return SpawnFrom(_pools.mechanics, _mechanics); }
AIEnemyBase* AIFactory::SpawnEnemy() { return SpawnFrom(_pools.enemies, _enemies); }
AIEnemyBoss* AIFactory::SpawnEnemyBoss() { return SpawnFrom(_pools.bosses, _bosses); }

void AIFactory::RemoveCustomer(AICustomer* customer) {
    if (!customer) return;
    // The carried items are deleted while the visitor is still listed and out of its pool, before
    // it can be handed out again.
    if (PointStorageView* storage = customer->StorageView(); storage && _itemsFactory)
        _itemsFactory->DeleteItemsFromStorage(storage);
    RemoveFrom(_pools.customers, _customers, customer);
}
void AIFactory::RemoveAssistant(AIAssistant* assistant) { RemoveFrom(_pools.assistants, _assistants, assistant); }
void AIFactory::RemoveBaseEnemy(AIEnemyBase* unit) { RemoveFrom(_pools.enemies, _enemies, unit); }
void AIFactory::RemoveBossEnemy(AIEnemyBoss* unit) { RemoveFrom(_pools.bosses, _bosses, unit); }

std::vector<IAttackTarget*> AIFactory::GetAllEnemies() const {
    // A new vector, so the caller may go on walking it while units are removed from the live
    // lists; the units themselves are shared.
    std::vector<IAttackTarget*> all(_enemies.begin(), _enemies.end());
    all.insert(all.end(), _bosses.begin(), _bosses.end());
    return all;
}

void AIFactory::RemoveAllAI() {
    // The list is copied and emptied first, so a RemoveAssistant call made during the loop finds
    // nothing and cannot despawn an assistant a second time.
    const std::vector<AIAssistant*> assistants = _assistants;
    _assistants.clear();
    for (AIAssistant* a : assistants) {
        if (_pools.assistants) _pools.assistants->Despawn(a);
        a->Despawn();
    }
}

// Each call takes the last unit off its list, so both loops end. The units go straight to their
// pools without passing through the dying steps: no OnDie, no explosion, no coins.
void AIFactory::RemoveAllEnemies() {
    while (!_enemies.empty()) RemoveBaseEnemy(_enemies.back());
    while (!_bosses.empty()) RemoveBossEnemy(_bosses.back());
}

// Hidden assistants stay in the live list, so they are still ticked and counted.
void AIFactory::HideAssistants() {
    for (AIAssistant* a : _assistants)
        if (!a->IsAsistantBusy()) a->Owner()->SetActive(false);
}

void AIFactory::ShowAssistants() {
    for (AIAssistant* a : _assistants)
        if (!a->IsAsistantBusy()) a->Owner()->SetActive(true);
}

// A plain number, not an array: three ordinary enemies and one boss give 4.
nlohmann::json AIFactory::Dump() const { return static_cast<int>(_enemies.size() + _bosses.size()); }

nlohmann::json AIFactory::DumpVisitors() const {
    nlohmann::json out = nlohmann::json::array();
    for (const AICustomer* c : _customers) out.push_back(c->Dump());
    return out;
}

// Listed as workers, mechanics, assistants, which is not the ticking order. With no staff the
// result is an empty array.
nlohmann::json AIFactory::DumpStaff() const {
    nlohmann::json out = nlohmann::json::array();
    for (const AIWorker* w : _workers) out.push_back(w->Dump());
    for (const AIMechanic* m : _mechanics) out.push_back(m->Dump());
    for (const AIAssistant* a : _assistants) out.push_back(a->Dump());
    return out;
}

}  // namespace game
