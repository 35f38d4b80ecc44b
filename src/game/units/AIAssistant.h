#pragma once
// An assistant the player collects. One stands at the enemies' edge after a wave with a
// bobbing marker; the player walking over it makes it follow (it re-aims only when nearly
// caught up, so it trails along the player's path). Walked into a workshop it takes a work
// spot, shows its pick and makes one item every Timer seconds.
//
// It can also serve visitors' seats: fetch the wanted item at an item source, carry it to
// the seat, and wait at a waiting point between orders. It walks to every station it is
// sent to; at an item source it asks for an item every 0.1 s until it holds one.
//
// An assistant left standing by the player's death shows its marker and can be taken again.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/units/BaseUnitView.h"

namespace engine {
class Collider;
class GameObject;
class NavAgent;
class Transform;
}  // namespace engine

namespace game {

class AIPoliceSystem;
class AppEventProvider;
class CollectableItemsFactory;
class GameFlags;
class GameProgress;
class IAssistantPoint;
class ICustomerSeat;
class IResourcesProcessing;
class IStaffPoints;
class IWaitingPoint;
class LevelSystem;
class PlayerView;
class PointStorageView;

enum class AIAssistantState : std::int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    MovingCase = 3,
    IdleCase = 4,
    MovingToSource = 5,
    MovingToWaitPoint = 6,
    Default = 7,
    Scarry = 8,
};

class AIAssistant : public BaseUnitView {
public:
    static constexpr int PlayerLayer = 8;
    static constexpr float CheckTime = 0.1f;
    static constexpr float WorkSpotTime = 1.0f;

    engine::Event<AIAssistant*> OnPlaceItemEnd, OnAssistantFree, OnCollectEnd;
    engine::Event<> OnDespawned;
    engine::Event<bool> OnLivingFromWaiting;

    bool IsFreeAssistant = true;
    int Capacity = 0;

    void Construct(engine::Container& container) override;
    void Init() override;
    void Reset() override;
    // Reset for a second life in the pool: the handlers stay attached once.
    void ReInit();
    void OnDestroy() override;
    void Despawn();
    virtual void RemoveFromFactory();
    void Tick(float deltaTime) override;

    void OnInteractiveTriggerEnter(engine::Collider& other);
    void OnTakeUnit();
    void StopTracking();
    void CheckMovement();
    void SetPlayer();
    void Stop(AIAssistantState state = AIAssistantState::None);
    void MoveTo(IAssistantPoint* point, AIAssistantState state);
    void SetState(AIAssistantState state);
    using BaseUnitView::SetState;  // the animation state stays callable beside the staff state

    void SetPosition(const engine::Vec3& position);
    void SetRotation(const engine::Quat& rotation);
    void SetSpawnPosition(const engine::Vec3& position);
    void HideInteractiveView();
    void ShowInteractiveView();
    void SetBusy() { _isAsistantWorking = true; }
    bool IsAsistantBusy() const { return _isAsistantWorking; }
    // The workshop it works at and the spot it stands on there.
    void SetWorkPoint(IResourcesProcessing* workshop, const engine::Vec3& spot, const engine::Quat& rotation);
    void TrySpawnItem();

    // Handed by the player to the visitors' tables: it stops following and waits for orders
    // at a waiting point.
    void ServeSeats();
    // Free for a seat's order: not following, not at the workshop, not standing in the field.
    bool CanServe() const;
    void OnGiveFood(ICustomerSeat* stayPoint, AIAssistant* unit, IWaitingPoint* waitingPoint);
    void GoToTable(IAssistantPoint* source);
    void GoToWaitingPoint();

    void SetCurrentAssistantPoint(IAssistantPoint* point) { _currentAssistantPoint = point; }
    void SetNullCurrentStayPoint() { _currentStayPoint = nullptr; }
    void SetCurrentStayPoint(ICustomerSeat* stayPoint) { _currentStayPoint = stayPoint; }
    void SetIsFreeAssistant(bool flag) { IsFreeAssistant = flag; }
    void SetWaitingPoint(IWaitingPoint* waitingPoint) { _currentWaitingPoint = waitingPoint; }
    // For fixtures: the stations it looks among and the staff system that dispatches it.
    void SetStations(IStaffPoints* points, AIPoliceSystem* police) {
        _points = points;
        _aiPoliceSystem = police;
    }
    // The kind of the first item it carries; None when empty.
    GameParamType GetParamType() const;
    void ApplyGameParam(GameParamType, float) {}

    AIAssistantState AIState() const { return _customerState; }
    PointStorageView* StorageView() const { return _storageView; }
    ICustomerSeat* CurrentStayPoint() const { return _currentStayPoint; }
    IAssistantPoint* CurrentAssistantPoint() const { return _currentAssistantPoint; }
    IWaitingPoint* CurrentWaitingPoint() const { return _currentWaitingPoint; }
    IResourcesProcessing* ResourcesProcessing() const { return _resourcesProcessing; }
    engine::NavAgent* Agent() const { return _agent; }
    GameProgress* SpawnItemProgress() const { return _spawnItemProgress; }
    bool MarkerShown() const;
    bool PikeShown() const;
    bool IsFollowing() const;

    nlohmann::json Dump() const;
    // _unitType, _storageView, _marker, _markerTrigger, _pike, _agent.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    bool Arrived(float within) const;
    void AttachPickUp();
    void OnLevelDestroyed();

    // Editor.
    PointStorageView* _storageView = nullptr;
    engine::Transform* _marker = nullptr;
    engine::Collider* _markerTrigger = nullptr;
    engine::GameObject* _pike = nullptr;
    engine::NavAgent* _agent = nullptr;

    IAssistantPoint* _currentAssistantPoint = nullptr;
    AIAssistantState _customerState = AIAssistantState::None;
    ICustomerSeat* _currentStayPoint = nullptr;
    IResourcesProcessing* _resourcesProcessing = nullptr;
    IWaitingPoint* _currentWaitingPoint = nullptr;
    engine::Transform* _followTarget = nullptr;
    engine::Vec3 _workSpot{0.0f};
    engine::Quat _workRotation{1, 0, 0, 0};
    bool _isAsistantWorking = false;
    bool _waitingForItem = false;
    engine::Vec3 _spawnPosition{0.0f};
    float _markerY = 0.0f;

    CollectableItemsFactory* _items = nullptr;
    IStaffPoints* _points = nullptr;
    AIPoliceSystem* _aiPoliceSystem = nullptr;
    LevelSystem* _levelSystem = nullptr;
    PlayerView* _player = nullptr;
    GameFlags* _gameFlags = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    GameProgress* _checkMovement = nullptr;
    GameProgress* _spawnItemProgress = nullptr;
    engine::ScopedSubscription _pickUp, _spawnItem, _removeOnDespawn, _levelDestroyed;
};

}  // namespace game
