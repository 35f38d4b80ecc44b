#pragma once
// The workshop: assistants brought by the player work on its spots, and each work cycle
// of an assistant (it calls TrySpawnItem) makes one premium-money item that hops into the
// linked premium store. Its label shows the staffing as "3 / 10". A buy spot switches it on.
//
// The player walking into its zone (_interactiveView) hands over every assistant following
// it; each walks to the next work spot and works there.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"
#include "game/units/IAssistantPoint.h"
#include "game/units/IResourcesProcessing.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class AIPoliceSystem;
class AppEventProvider;
class CollectableItemsFactory;
class GameFlags;
class GameProgress;
class InteractiveView;
class PlayerView;
class PointStorageView;

class HadrResourcesProcessing : public BasePointView,
                                public IBuyElement,
                                public IGameProgress,
                                public IAssistantPoint,
                                public IResourcesProcessing {
public:
    using BasePointView::Buy;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    void Buy() override;
    void Block() override;
    void Restore() override;

    // One premium item from the spawn point into the linked store.
    void TrySpawnItem() override;

    bool CanAssistantComeOver() const override { return true; }
    // Takes the assistant on: the label counts it, it walks to the next free spot and works.
    void OnAssistantCame(AIAssistant& assistant) override;
    // Stops its following on the way in.
    void OnAssistantComing(AIAssistant& assistant) override;
    void OnAssistantLiving(AIAssistant&) override {}
    // The workshop hands out nothing.
    bool IsAssistantFree() const override { return false; }
    void SetIsAssistantFree(bool) override {}
    PointStorageView* Storage() const override { return nullptr; }
    // The next free spot: world position and local rotation (the last spot's once full).
    engine::Vec3 GetPosition() const override;
    engine::Quat GetRotation() const;
    const std::vector<AIAssistant*>& GetWorkers() const { return _assistans; }
    int CurrentItems() const { return _currentItems; }
    PointStorageView* StoreStorage() const;

    void DumpState(nlohmann::json& entry) const override;
    // The door the player walks into with the assistants.
    const engine::GameObject* UseZone() const override;

private:
    engine::Transform* FreeSpot() const;
    void OnZoneEnter(engine::Collider& other);

    // Editor values.
    int _maxItems = 0;
    engine::Transform* _spawnPoint = nullptr;
    engine::Transform* _endPoint = nullptr;
    PointStorageView* _interactiveStorage = nullptr;
    BasePointView* _moneyStorePoint = nullptr;
    InteractiveView* _interactiveView = nullptr;
    InteractiveView* _workersView = nullptr;
    std::vector<engine::Transform*> _workPoint;
    GameParamType _producedResource = GameParamType::Hard;

    CollectableItemsFactory* _items = nullptr;
    GameFlags* _flags = nullptr;
    PlayerView* _player = nullptr;
    AIPoliceSystem* _police = nullptr;
    AppEventProvider* _events = nullptr;

    GameProgress* _spawnItemProgress = nullptr;
    int _currentItems = 0;
    std::vector<AIAssistant*> _assistans;
    engine::ScopedSubscription _transfers, _zoneEnter;
};

}  // namespace game
