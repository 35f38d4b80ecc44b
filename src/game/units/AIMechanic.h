#pragma once
// A hired mechanic: it waits at its spawn point, walks to a gate that needs repair, works
// there for MechanicWorkTime seconds with a work bar over its head (the gate heals while it
// stands there) and walks back. It is free again as soon as it starts back, so a gate that
// calls meanwhile gets it on the way.
//
//   AIMechanic* m = aiFactory.SpawnMechanic();
//   m->OnFree += [](AIMechanic* m) { ... a gate that CanCome(): m->MoveToPoint(gate) ... };
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/units/BaseUnitView.h"

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace game {

class AIPoliceSystem;
class GameProgress;
class IMechanicPoint;
class LevelSystem;
class ProgressBarView;

enum class MechanicState : std::int32_t {
    None = 0,
    Idle = 1,
    Working = 2,
    MoveToPoint = 3,
    MoveToSpawn = 4,
    Attacking = 5,
};

class AIMechanic : public BaseUnitView {
public:
    static constexpr float StartWorkTime = 5.0f;

    engine::Event<AIMechanic*> OnFree;

    void Construct(engine::Container& container) override;
    void Init() override;
    void Reset() override;
    void OnDestroy() override;
    void Tick(float deltaTime) override;

    void MoveToPoint(IMechanicPoint* point);
    void StartWork();
    void CompleteWork();
    void MoveToSpawn();
    // The gate is whole enough: the job ends before its time.
    void JobeDone();

    void SetPosition(const engine::Vec3& position);
    void SetRotation(const engine::Quat& rotation);
    void SetSpawnPosition(const engine::Vec3& position) { _spawnPosition = position; }
    void SmoothRotate(const engine::Vec3& eulerAngles);
    float GetWorkTime() const { return _workTime; }
    // MechanicWorkTime: the job's length (a running job starts over with it); MechanicSpeed:
    // the walking speed.
    void ApplyGameParam(GameParamType type, float value);
    void SetState(MechanicState state);
    using BaseUnitView::SetState;  // the animation state stays callable beside the staff state

    bool IsFree() const { return _state == MechanicState::Idle || _state == MechanicState::MoveToSpawn; }
    MechanicState State() const { return _state; }
    IMechanicPoint* CurrentPoint() const { return _currentPoint; }
    GameProgress* WorkProgress() const { return _workProgress; }
    ProgressBarView* WorkBar() const { return _progressBar; }
    const engine::Vec3& SpawnPosition() const { return _spawnPosition; }
    engine::NavAgent* Agent() const { return _agent; }
    float WalkSpeed() const { return _speed; }

    nlohmann::json Dump() const;
    // _unitType, _progressBarPoint, _agent.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    bool Arrived() const;
    void OnLevelDestroyed();
    void DropBar();

    engine::Transform* _progressBarPoint = nullptr;
    engine::NavAgent* _agent = nullptr;
    IMechanicPoint* _currentPoint = nullptr;
    MechanicState _state = MechanicState::None;
    float _speed = 0.0f;
    float _workTime = StartWorkTime;
    engine::Vec3 _spawnPosition{0.0f};

    LevelSystem* _levelSystem = nullptr;
    AIPoliceSystem* _police = nullptr;
    GameProgress* _workProgress = nullptr;
    ProgressBarView* _progressBar = nullptr;
    engine::ScopedSubscription _levelDestroyed;
};

}  // namespace game
