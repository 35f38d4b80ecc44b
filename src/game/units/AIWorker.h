#pragma once
// A hired worker: it fills its stack at the ammunition line, carries the boxes to the
// weapon holding least, and goes back for more; with no line to take it, it waits at a
// waiting point. The stations drive the handing over (the line through OnCollectEnd, the
// weapons through OnPlaceItemEnd, each every 0.1 s).
//
//   AIWorker* w = aiFactory.SpawnWorker();   // Reset: empty stack, Capacity from its params
//   w->SetPosition(spawn);
//   w->MoveAfterSpawn();                     // to the first free bought line, else waiting
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/units/BaseUnitView.h"

namespace engine {
class NavAgent;
}

namespace game {

class AIPoliceSystem;
class CollectableItemsFactory;
class GameProgress;
class IStaffPoints;
class IWorkerPoint;
class LevelSystem;
class PointStorageView;

enum class AIWorkerState : std::int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    MovingWithBox = 3,
    IdleWithBox = 4,
    MovingToSource = 5,
};

class AIWorker : public BaseUnitView {
public:
    static constexpr float StepTime = 0.1f;
    static constexpr int StartCapacity = 5;

    engine::Event<AIWorker*> OnCollectEnd;
    engine::Event<AIWorker*> OnPlaceItemEnd;

    void Construct(engine::Container& container) override;
    void Init() override;
    void Reset() override;
    void OnDestroy() override;
    void Tick(float deltaTime) override;

    void MoveAfterSpawn();
    void MoveTo(IWorkerPoint* point, AIWorkerState state);
    void GoToWaitingPoint();
    void MoveToWeapon();
    void TryFindConveyor();
    void Stop(AIWorkerState state);

    // A box landed on its stack / left it for a weapon (the stations call these).
    void NotifyBoxTaken();
    void NotifyBoxPlaced();

    void StartCollect();
    void StopCollect();
    void StartPlaceItemsFromWorker();
    void StopPlaceItemsFromWorker();

    void SetPosition(const engine::Vec3& position);
    void SetRotation(const engine::Quat& rotation);
    void SetSpawnPosition(const engine::Vec3& position) { _spawnPosition = position; }
    void SetIsFreeWorker(bool flag) { IsWorkerFree = flag; }
    // WorkerCapacity and Capacity: the nearest whole number of items, halves to even;
    // ClerkSpeed: the walking speed.
    void ApplyGameParam(GameParamType type, float value);
    void SetState(AIWorkerState state);
    using BaseUnitView::SetState;  // the animation state stays callable beside the staff state

    AIWorkerState WorkerState() const { return _workerState; }
    IWorkerPoint* CurrentPoint() const { return _currentWorkerPoint; }
    PointStorageView* StorageView() const { return _storageView; }
    engine::NavAgent* Agent() const { return _agent; }
    // Items parented to the stack, flying ones included.
    int CarriedCount() const;
    float WalkSpeed() const { return _speed; }

    bool IsWorkerFree = true;
    int Capacity = 0;

    // kind, state, pos, items (carried by kind), to (the station it heads for or stands at).
    nlohmann::json Dump() const;
    // _unitType, _storageView, _agent.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    bool Arrived() const;
    void OnLevelDestroyed();

    PointStorageView* _storageView = nullptr;
    engine::NavAgent* _agent = nullptr;
    IWorkerPoint* _currentWorkerPoint = nullptr;
    AIWorkerState _workerState = AIWorkerState::None;
    float _speed = 0.0f;
    engine::Vec3 _spawnPosition{0.0f};

    CollectableItemsFactory* _items = nullptr;
    IStaffPoints* _points = nullptr;
    AIPoliceSystem* _police = nullptr;
    LevelSystem* _levelSystem = nullptr;
    GameProgress* _collectProgress = nullptr;
    GameProgress* _placeItemFromWorkerProgress = nullptr;
    GameParam* _workerCapacity = nullptr;
    engine::ScopedSubscription _allInited, _levelDestroyed;
};

}  // namespace game
