#pragma once
// The workshop: assistants brought by the player work on its spots, and each work cycle
// of an assistant (it calls TrySpawnItem) makes one premium-money item that hops into the
// linked premium store. Its label shows the staffing as "3 / 10". A buy spot switches it on.
//
// Assistants are not built yet: one is taken here as the transform that walks to its spot.
// The hand-over when the player arrives followed by assistants needs the player's list of
// collected assistants; until it exists OnAssistantCame is the way in.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class CollectableItemsFactory;
class GameFlags;
class GameProgress;
class InteractiveView;
class PointStorageView;

class HadrResourcesProcessing : public BasePointView, public IBuyElement, public IGameProgress {
public:
    using BasePointView::Buy;

    // Declared for the assistant-point interface; never raised.
    engine::Event<> OnGiveFood;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    void Buy() override;
    void Block() override;
    void Restore() override;

    // One premium item from the spawn point into the linked store.
    void TrySpawnItem();

    bool CanAssistantComeOver() const { return true; }
    // Takes the assistant on: the label counts it, it walks (1 s) to the next free spot.
    void OnAssistantCame(engine::Transform& assistant);
    // Turns an assistant on its way to the next free spot's rotation.
    void OnAssistantComing(engine::Transform& assistant);
    void OnAssistantLiving(engine::Transform&) {}
    // The next free spot: world position and local rotation (the last spot's once full).
    engine::Vec3 GetPosition() const;
    engine::Quat GetRotation() const;
    const std::vector<engine::Transform*>& GetWorkers() const { return _assistans; }
    int CurrentItems() const { return _currentItems; }
    PointStorageView* StoreStorage() const;

    void DumpState(nlohmann::json& entry) const override;

private:
    engine::Transform* FreeSpot() const;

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

    GameProgress* _spawnItemProgress = nullptr;
    int _currentItems = 0;
    std::vector<engine::Transform*> _assistans;
    engine::ScopedSubscription _transfers;
};

}  // namespace game
