/*
 * Keeps the list of stations in the current level and serves them to the rest of the game. Level
 * events drive it: loading finds, configures, numbers and registers the stations, play starts
 * them, and destruction unregisters them and empties the list. In between, Tick runs them, lookups
 * search the list by type or id, staff queries filter it by interface, and the BuyPoint overloads
 * turn a purchase into a transfer from the player. The list holds plain pointers to stations owned
 * by the scene, so it must be emptied before they go.
 */
#include "game/points/PointsFactory.h"

#include <nlohmann/json.hpp>
#include <typeindex>
#include <utility>

#include "engine/core/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IStorage.h"
#include "game/points/BasePointView.h"
#include "game/points/InteractiveView.h"
#include "game/save/SaveSystem.h"
#include "game/units/IAssistantPoint.h"
#include "game/units/ICustomerSeat.h"
#include "game/units/IMechanicPoint.h"
#include "game/units/IPoliceSpawnPoint.h"
#include "game/units/IWorkerPoint.h"

namespace game {

// Without a LevelSystem no event is hooked up and the list stays empty; queries then return
// nothing. The other systems are resolved later, in Construct.
PointsFactory::PointsFactory(engine::Container& container) : _container(container) {
    container.BindAs<IStaffPoints>(this);
    _levels = container.Resolve<LevelSystem>();
    if (!_levels) return;
    _loaded = _levels->OnLoadedLevel.Subscribe([this] { OnLoadedLevel(); });
    _play = _levels->OnPlayLevel.Subscribe([this] { OnPlayLevel(); });
    _destroy = _levels->OnDestroyLevel.Subscribe([this] { OnDestroyLevel(); });
}

void PointsFactory::Construct(engine::Container& c) {
    _game = c.Resolve<GameSystem>();
    _balance = c.Resolve<GameBalanceConfigs>();
    _items = c.Resolve<CollectableItemsFactory>();
    _save = c.Resolve<SaveSystem>();
}

void PointsFactory::OnLoadedLevel() {
    const LevelView* level = _levels->CurrentLevel();
    if (!level) return;
    // Stations on inactive objects are not taken up at all.
    const std::vector<BasePointView*> found = level->Owner()->GetComponentsInChildren<BasePointView>(false);
    const int region = _game ? _game->Level() : 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        BasePointView* point = found[i];
        const BasePointConfig* config = _balance ? _balance->DefaultBalance().FindPoint(point->Type()) : nullptr;
        point->SetConfig(config);
        // The id is the place in the search result, so it depends on the level's layout: if the
        // second of five stations is made inactive, the former third gets id 1 instead of 2.
        point->SetId(static_cast<int>(i));
        point->SetRegion(region);
        // Under the station's own class, so a system can resolve the one it works with.
        _container.BindExact(typeid(*point), dynamic_cast<void*>(point));
        _points.push_back(point);
    }
    // Left until the loop is over, when GetPoint can find every station by its id, type and
    // region.
    if (_save) _save->LoadPointsData();
}

void PointsFactory::OnPlayLevel() {
    for (std::size_t i = 0; i < _points.size(); ++i) _points[i]->Play();
}

void PointsFactory::OnDestroyLevel() {
    // A destroyed level's stations are torn down by the scene (OnDestroy); only a restart, which
    // keeps the level object and configures its stations again, tears them down here.
    const bool stays = _levels && _levels->LevelObjectStays();
    for (BasePointView* point : _points) {
        // typeid reads the live object, so this has to happen while the stations still exist.
        _container.Unbind(typeid(*point));
        if (stays) point->TearDown();
    }
    _points.clear();
}

void PointsFactory::Tick(float deltaTime) {
    // Walking by index and reading the size each time keeps the loop valid if a station's Tick
    // changes the list, for instance by ending the level.
    for (std::size_t i = 0; i < _points.size(); ++i) _points[i]->Tick(deltaTime);
}

BasePointView* PointsFactory::GetPointViewTypeOf(PointType type) const {
    // With several of one type the first in level order wins; null if there is none.
    for (BasePointView* p : _points)
        if (p->Type() == type) return p;
    return nullptr;
}

std::vector<BasePointView*> PointsFactory::GetPointsViewTypeOf(PointType type) const {
    std::vector<BasePointView*> out;
    for (BasePointView* p : _points)
        if (p->Type() == type) out.push_back(p);
    return out;
}

BasePointView* PointsFactory::GetPoint(int id, PointType pointType, int region) const {
    // All three must agree: an id alone is only a place in one level's list and comes up again in
    // another region.
    for (BasePointView* p : _points)
        if (p->ID() == id && p->Type() == pointType && p->Region() == region) return p;
    return nullptr;
}

// The deferred form: money and goods both go through the late transfers. The two overloads differ
// just in argument order, so the place of value decides which one runs.
void PointsFactory::BuyPoint(BasePointView*, IStorage* storage, GameParamType type, float value) {
    if (!_items) return;
    if (type == GameParamType::Soft)
        _items->LateMoveMoneyFromPlayer(storage, GameParamType::Soft, value, true);
    else
        _items->LateMoveItemsFromPlayer(storage, type, static_cast<int>(value), true);
}

// The direct form: Soft and Hard leave at once, while goods still take the late transfer, cut to
// whole items (2.9 sends 2).
void PointsFactory::BuyPoint(BasePointView*, float value, IStorage* storage, GameParamType type) {
    if (!_items) return;
    if (type == GameParamType::Soft || type == GameParamType::Hard)
        _items->MoveMoneyFromPlayer(storage, type, value, true);
    else
        _items->LateMoveItemsFromPlayer(storage, type, static_cast<int>(value), true);
}

nlohmann::json PointsFactory::Dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const BasePointView* p : _points) {
        const engine::Vec3 pos = p->GetTransform().Position();
        float owed = 0;
        // Adds up what the present level still asks, whatever the currency: 40 paid of 100 plus 0
        // of 5 gives 65. Completed prices are left out so that an overpayment does not lower the
        // sum.
        for (const PointPrice& price : p->Prices)
            if (price.Level == p->Level() && !price.IsCompleted) owed += price.Target - price.Current;
        nlohmann::json entry = {{"id", p->ID()},
                       {"type", ToString(p->Type())},
                       {"position", {pos.x, pos.y, pos.z}},
                       {"level", p->Level()},
                       {"bought", p->IsBought()},
                       {"remaining_money", p->GetRemainingMoney()},
                       {"owed", owed}};
        // Whether the station shows, and the outline on the ground a player steps into to use it.
        entry["active"] = p->Owner()->ActiveInHierarchy();
        // A station without a use zone, or whose zone has no box, gets neither zone key, so
        // readers must allow for their absence.
        if (const engine::GameObject* zone = p->UseZone())
            if (const auto* box = zone->GetComponent<engine::BoxCollider>()) {
                const engine::Bounds b = box->WorldBounds();
                // The ground plane only: least x and z, then greatest x and z.
                entry["zone"] = {b.min.x, b.min.z, b.max.x, b.max.z};
                // A hidden outline (a pad an earlier purchase reveals) cannot be used yet.
                entry["zone_shown"] = zone->ActiveInHierarchy();
            }
        // Comes after the common keys, so a station can add its own to a complete entry.
        p->DumpState(entry);
        out.push_back(std::move(entry));
    }
    return out;
}

namespace {
// PointType::None stands for any type here. The dynamic_cast goes sideways from BasePointView to
// an interface the station may also implement, and stations that lack it are skipped, so results
// hold no null.
template <typename I>
std::vector<I*> Find(const std::vector<BasePointView*>& points, PointType type, bool boughtOnly) {
    std::vector<I*> out;
    for (BasePointView* p : points)
        if ((type == PointType::None || p->Type() == type) && (!boughtOnly || p->IsBought()))
            if (I* i = dynamic_cast<I*>(p)) out.push_back(i);
    return out;
}
}  // namespace

std::vector<IWorkerPoint*> PointsFactory::BoughtWorkerPoints(PointType type) const {
    return Find<IWorkerPoint>(_points, type, true);
}
std::vector<IAssistantPoint*> PointsFactory::BoughtAssistantPoints(PointType type) const {
    return Find<IAssistantPoint>(_points, type, true);
}
std::vector<ICustomerSeat*> PointsFactory::BoughtSeats() const { return Find<ICustomerSeat>(_points, PointType::StayPoint, true); }
// Unlike the seats above, these count whether bought or not, and so do the spawn points and
// WorkPoint below.
std::vector<IMechanicPoint*> PointsFactory::MechanicPoints() const { return Find<IMechanicPoint>(_points, PointType::Gate, false); }
std::vector<IPoliceSpawnPoint*> PointsFactory::SpawnPoints() const {
    return Find<IPoliceSpawnPoint>(_points, PointType::SpawnPolicePoint, false);
}
// The first match in level order, or null when the level has none.
IAssistantPoint* PointsFactory::WorkPoint() const {
    const std::vector<IAssistantPoint*> shops = Find<IAssistantPoint>(_points, PointType::HardResourcesProducing, false);
    return shops.empty() ? nullptr : shops.front();
}

// Makes a zone usable but does not sell anything; NewAreaPoint::CompleteBuy calls it for each zone
// that follows.
void PointsFactory::ShowNextPoint(InteractiveView* interactive) {
    if (interactive) interactive->Owner()->SetActive(true);
}

}  // namespace game
