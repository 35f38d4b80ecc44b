#pragma once
// A visitor. It wants one kind of item, walks to a free seat at a bought eating table, shows
// the wanted item in a bubble over its head, waits until the player or an assistant puts
// that item into the seat, eats for 3 s, leaves coins on the table's pile and walks back to
// where it came from, where it goes back to the pool.
//
// Visitors come with the trucks, which the game does not send: in play none arrives unless
// the development setting Visitors lets the spawner send them.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/base/IAnimationEventsListener.h"
#include "game/economy/GameParamType.h"
#include "game/units/BaseUnitView.h"

namespace engine {
class GameObject;
class NavAgent;
class ParticleSystem;
class RoutineRunner;
class Transform;
}  // namespace engine

namespace game {

class IUnitFactory;
class Bubble;
class CollectableItemsFactory;
class GameProgress;
class ICustomerPoint;
class ICustomerTable;
class IUpgradeSystem;
class PointStorageView;
class VisualView;

enum class CustomerState : std::int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    Seat = 3,
    MovingCase = 4,
    IdleCase = 5,
    Eat = 6,
    GoToSpawn = 7,
};

const char* ToString(CustomerState state);

class AICustomer : public BaseUnitView, public IAnimationEventsListener {
public:
    static constexpr float EatTime = 3.0f;
    static constexpr float CoinInterval = 0.02f;
    static constexpr float RewardDelay = 0.5f;

    engine::Event<> OnPlayParticle;
    engine::Event<> StopSpawnMoney;  // never raised
    engine::Event<AICustomer*> OnCustomerLiving;

    // The table of the seat it sat at.
    ICustomerTable* CurrentEatingPoint = nullptr;

    void Construct(engine::Container& container) override;
    void Init() override;
    void Reset() override;
    void OnDestroy() override;
    void Tick(float deltaTime) override;

    void MoveTo(ICustomerPoint* customerPoint, CustomerState state);
    void Stop(CustomerState state, bool despawn);
    void SetState(CustomerState state);
    using BaseUnitView::SetState;
    CustomerState GetCustomerState() const { return _customerState; }
    // Where it walks to; none while it stands or sits.
    ICustomerPoint* CurrentCustomerPoint() const { return _currentCustomerPoint; }

    void SetPosition(const engine::Vec3& position);
    void SetLocalRotation(const engine::Quat& rotation);
    // Where it goes back to when it has eaten; it is placed there.
    void SetTruckCustomerPoint(ICustomerPoint* truckCustomerPoint);
    void EnableAgent(bool flag);
    void SetCurrentStayPoint(ICustomerPoint* stayPoint) { _customerStayPoint = stayPoint; }
    ICustomerPoint* CurrentStayPoint() const { return _customerStayPoint; }

    void ShowBubble();
    void HideBubble();
    bool BubbleShown() const;
    GameParamType GetCustomerStorageType() const;

    void StartEating();
    void FinishEat();
    void SpawnMoney(const engine::Vec3& position);
    void SpawnMoneyFromCustomer();
    void ApplySpeed(float value);
    void ExecuteEvent(AnimationEventType eventType) override;

    PointStorageView* StorageView() const { return _storageView; }
    engine::Transform* SpawnMoneyPoint() const { return _spawnMoneyPoint; }
    GameProgress* EatProgress() const { return _progressEat; }
    engine::NavAgent* Agent() const { return _agent; }
    // For fixtures: the kinds it may want.
    void SetParamTypeList(std::vector<GameParamType> kinds) { _paramTypeList = std::move(kinds); }

    // State, wanted kind, position, and the seat's place when seated.
    nlohmann::json Dump() const;
    // _storageView, _visualView, _gun, _shootEffect, _spawnMoneyPoint, _paramTypeList,
    // _bubblePoint, _agent.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    static engine::Routine SpawnCoins(AICustomer* self, engine::Vec3 position);

    // Editor.
    PointStorageView* _storageView = nullptr;
    VisualView* _visualView = nullptr;
    engine::GameObject* _gun = nullptr;
    engine::ParticleSystem* _shootEffect = nullptr;
    engine::Transform* _spawnMoneyPoint = nullptr;
    std::vector<GameParamType> _paramTypeList;
    engine::Transform* _bubblePoint = nullptr;
    engine::NavAgent* _agent = nullptr;

    engine::Container* _container = nullptr;
    IUnitFactory* _aiFactory = nullptr;
    IUpgradeSystem* _upgradePlayerSystem = nullptr;
    CollectableItemsFactory* _itemsFactory = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    ICustomerPoint* _currentCustomerPoint = nullptr;
    CustomerState _customerState = CustomerState::None;
    Bubble* _bubble = nullptr;
    GameProgress* _progressEat = nullptr;
    ICustomerPoint* _customerStayPoint = nullptr;
    ICustomerPoint* _truckCustomerPoint = nullptr;
    float _speed = 0;
    engine::Tween _collectSequence;
    engine::RoutineHandle _coins;
    engine::ScopedSubscription _waitCollection;
};

}  // namespace game
