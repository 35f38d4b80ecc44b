#pragma once
// The registry of the live level's stations. When a level loads it takes up every
// BasePointView on an active object under the level root, in hierarchy order: configures
// it from the balance (the first entry of its kind), initialises it, gives it its identity
// (ID = position in that order, Region = the game level), binds it in the container under
// its own class, and finally lets the save restore the stations' states. It starts them
// when the level plays, ticks them every frame, and forgets them when the level goes.
//
//   auto* gun = points.GetPointViewTypeOf(PointType::Weapon);
//   points.BuyPoint(spot, step, spot->Storage(), GameParamType::Soft);   // money flies now
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/base/ITickableSystem.h"
#include "game/base/PointType.h"
#include "game/economy/GameParamType.h"
#include "game/units/IStaffPoints.h"

namespace engine {
class Container;
}

namespace game {

class BasePointView;
class CollectableItemsFactory;
class GameBalanceConfigs;
class GameSystem;
class InteractiveView;
class IStorage;
class LevelSystem;
class SaveSystem;

class PointsFactory : public ITickableSystem, public IStaffPoints {
public:
    // Subscribes to the level system's loaded, play and destroy events; answers for the
    // staff as IStaffPoints.
    explicit PointsFactory(engine::Container& container);
    // The remaining collaborators, once every system exists.
    void Construct(engine::Container& container);

    // The first station of that kind, or none.
    BasePointView* GetPointViewTypeOf(PointType type) const;
    // Every station of that kind (a new list).
    std::vector<BasePointView*> GetPointsViewTypeOf(PointType type) const;
    const std::vector<BasePointView*>& GetPoints() const { return _points; }
    // The first station with that identity, or none.
    BasePointView* GetPoint(int id, PointType pointType, int region) const;

    // Moves the player's money or goods into `storage` after the collect delay.
    void BuyPoint(BasePointView* point, IStorage* storage, GameParamType type, float value);
    // Money (Soft or Hard) moves at once; goods after the collect delay.
    void BuyPoint(BasePointView* point, float value, IStorage* storage, GameParamType type);
    // A payment sequence has ended.
    void StopBuy() {}
    // Activates that touch zone's object.
    void ShowNextPoint(InteractiveView* interactive);

    // IStaffPoints.
    std::vector<IWorkerPoint*> BoughtWorkerPoints(PointType type) const override;
    std::vector<IAssistantPoint*> BoughtAssistantPoints(PointType type) const override;
    std::vector<ICustomerSeat*> BoughtSeats() const override;
    std::vector<IMechanicPoint*> MechanicPoints() const override;
    std::vector<IPoliceSpawnPoint*> SpawnPoints() const override;
    IAssistantPoint* WorkPoint() const override;

    // Every station by index; one taken up meanwhile is ticked in the same walk.
    void Tick(float deltaTime) override;

    // The stations as the state dump shows them: id, type (its name), position (world),
    // level, bought, remaining_money (paid towards the current level, as saved) and owed
    // (what the current level still asks, all its prices together).
    nlohmann::json Dump() const;

private:
    void OnLoadedLevel();
    void OnPlayLevel();
    void OnDestroyLevel();

    engine::Container& _container;
    LevelSystem* _levels = nullptr;
    GameSystem* _game = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    CollectableItemsFactory* _items = nullptr;
    SaveSystem* _save = nullptr;
    std::vector<BasePointView*> _points;
    engine::ScopedSubscription _loaded, _play, _destroy;
};

}  // namespace game
