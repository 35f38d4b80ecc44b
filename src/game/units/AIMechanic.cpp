/*
 * Runs the mechanic as a small state machine: Tick checks for arrival, while StartWork,
 * CompleteWork and MoveToSpawn move the job along. The gate is told through OnComing, OnCame and
 * OnJobDone. A job ends either when the _workProgress timer completes or when the gate calls
 * JobeDone, and both ways meet in CompleteWork. _currentPoint holds the gate of the present job
 * and is cleared before calls that may come back into this object. Reset has to run before the
 * first job, since it creates the timer and sets the agent's speed.
 */
#include "game/units/AIMechanic.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/ui/ProgressBarView.h"
#include "game/ui/UIFactory.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/IMechanicPoint.h"
#include "game/units/StaffDump.h"

namespace game {

namespace {
const char* StateName(MechanicState s) {
    switch (s) {
        case MechanicState::None: return "None";
        case MechanicState::Idle: return "Idle";
        case MechanicState::Working: return "Working";
        case MechanicState::MoveToPoint: return "MoveToPoint";
        case MechanicState::MoveToSpawn: return "MoveToSpawn";
        case MechanicState::Attacking: return "Attacking";
    }
    return "";
}
}  // namespace

void AIMechanic::DescribeFields(engine::FieldVisitor& f) {
    BaseUnitView::DescribeFields(f);
    f("_progressBarPoint", _progressBarPoint);
    f.Ref("_agent", _agent);
}

void AIMechanic::Construct(engine::Container& c) {
    BaseUnitView::Construct(c);
    _levelSystem = c.Resolve<LevelSystem>();
    _police = c.Resolve<AIPoliceSystem>();
}

void AIMechanic::Init() {
    if (!_agent) _agent = Owner()->GetComponent<engine::NavAgent>();
    if (!GetAnimator()) SetAnimator(Owner()->GetComponentInChildren<engine::Animator>(true));
}

void AIMechanic::Reset() {
    // Going through None makes SetState(Idle) run in full; a unit that was already Idle would
    // return early there and keep its old MoveSpeed.
    _state = MechanicState::None;
    SetState(MechanicState::Idle);
    _currentPoint = nullptr;
    if (GameProgressFactory* progresses = Progresses()) {
        // The timer and its two listeners are made once and kept over later Resets; listening
        // again would run CompleteWork twice for one job.
        if (!_workProgress) {
            _workProgress = &progresses->CreateProgress(this, GameParamType::Timer, _workTime, false, true, false);
            _workProgress->UpdatedEvent.Listen([this] {
                if (_progressBar) _progressBar->UpdateProgress(_workProgress->ProgressValue());
            });
            _workProgress->CompletedEvent.Listen([this] { CompleteWork(); });
        }
        _workProgress->Pause();
    }
    CreateParameters();
    // This overwrites a speed set through ApplyGameParam, so MechanicSpeed has to be applied again
    // after a Reset.
    _speed = Speed() ? Speed()->Value : 0.0f;
    if (_agent) {
        _agent->SetSpeed(_speed);
        _agent->SetEnabled(true);
    }
    if (_levelSystem) _levelDestroyed = _levelSystem->OnDestroyLevel.Subscribe([this] { OnLevelDestroyed(); });
    BaseView::Init();
}

void AIMechanic::OnDestroy() {
    _levelDestroyed.Reset();
    if (GameProgressFactory* progresses = Progresses()) progresses->RemoveProgresses(this);
    _workProgress = nullptr;
    _progressBar = nullptr;
}

// The job is dropped without OnJobDone. With the state back at Idle, the next Tick raises OnFree
// again.
void AIMechanic::OnLevelDestroyed() {
    if (_workProgress) _workProgress->Pause();
    DropBar();
    _currentPoint = nullptr;
    if (_agent) _agent->ResetPath();
    SetState(MechanicState::Idle);
}

void AIMechanic::SetState(MechanicState state) {
    // Repeating a state does not restart its animation. Being sent to a gate on the way back is a
    // change of state, so Movement plays again.
    if (state == _state) return;
    _state = state;
    engine::Animator* a = GetAnimator();
    switch (state) {
        case MechanicState::Idle: SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f); break;
        case MechanicState::Working:
            if (a) a->Play("Work");
            // Standing at the gate: no walking on the spot.
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f);
            break;
        case MechanicState::MoveToPoint:
        case MechanicState::MoveToSpawn:
            if (a) a->Play("Movement");
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.4f);
            break;
        default: break;
    }
}

void AIMechanic::MoveToPoint(IMechanicPoint* point) {
    if (!point) return;
    _currentPoint = point;
    point->OnComing(this);
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->SetDestination(point->GetPosition());
    }
    SetState(MechanicState::MoveToPoint);
}

bool AIMechanic::Arrived() const {
    // A pending path counts as not arrived, whatever distance the agent reports. Without an agent
    // the result stays false, and Tick never ends the walk.
    return _agent && !_agent->PathPending() && _agent->RemainingDistance() < 0.01f;
}

void AIMechanic::Tick(float) {
    switch (_state) {
        case MechanicState::MoveToPoint:
            if (Arrived()) StartWork();
            return;
        case MechanicState::MoveToSpawn:
            if (Arrived()) SetState(MechanicState::Idle);
            return;
        // Raised on each Tick while idle, so a gate whose call found no free mechanic is still
        // picked up later.
        case MechanicState::Idle: OnFree.Raise(this); return;
        default: return;
    }
}

void AIMechanic::StartWork() {
    if (!_currentPoint) return;
    _currentPoint->OnCame(this);
    // The call may have ended the job at once (a gate already whole).
    if (!_currentPoint) return;
    if (UIFactory* ui = GetUIFactory(); ui && !_progressBar) {
        const engine::Vec3 at = _progressBarPoint ? _progressBarPoint->Position() : GetTransform().Position();
        _progressBar = ui->SpawnProgressBar(at, _workProgress, false);
        if (_progressBar) {
            _progressBar->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
            _progressBar->UpdateProgress(0.0f);
        }
    }
    SetState(MechanicState::Working);
    if (_workProgress) _workProgress->Reset();
    if (_police) _police->OnStaffAction.Raise(StaffAction::RepairStarted, GetTransform().Position());
}

void AIMechanic::JobeDone() {
    if (_workProgress) {
        _workProgress->Reset();
        _workProgress->Pause();
    }
    IMechanicPoint* point = _currentPoint;
    // Cleared before OnJobDone, so that CompleteWork below finds no point and does not tell the
    // gate a second time.
    _currentPoint = nullptr;
    if (point) point->OnJobDone();
    CompleteWork();
}

void AIMechanic::CompleteWork() {
    // The timer ran out before the gate was whole: the gate stops healing too, and calls
    // again while it still needs a mechanic.
    if (IMechanicPoint* point = _currentPoint) {
        _currentPoint = nullptr;
        point->OnJobDone();
    }
    DropBar();
    // Tested before MoveToSpawn changes the state. A gate found whole on arrival ends the job
    // while the state is still MoveToPoint, so neither RepairStarted nor RepairEnded is raised for
    // it.
    if (_police && _state == MechanicState::Working)
        _police->OnStaffAction.Raise(StaffAction::RepairEnded, GetTransform().Position());
    MoveToSpawn();
}

void AIMechanic::DropBar() {
    if (_progressBar)
        if (UIFactory* ui = GetUIFactory()) ui->RemoveProgressBar(_progressBar);
    _progressBar = nullptr;
}

void AIMechanic::MoveToSpawn() {
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->SetDestination(_spawnPosition);
    }
    SetState(MechanicState::MoveToSpawn);
    // The point is cleared before OnFree because a listener may call MoveToPoint at once; clearing
    // it afterwards would lose the new gate.
    _currentPoint = nullptr;
    OnFree.Raise(this);
}

void AIMechanic::SetPosition(const engine::Vec3& position) {
    if (_agent) _agent->Warp(position);
    GetTransform().SetPosition(position);
}

void AIMechanic::SetRotation(const engine::Quat& rotation) { GetTransform().SetRotation(rotation); }

void AIMechanic::SmoothRotate(const engine::Vec3& eulerAngles) { engine::Tween::Rotate(&GetTransform(), eulerAngles, 0.3f); }

void AIMechanic::ApplyGameParam(GameParamType type, float value) {
    switch (type) {
        case GameParamType::MechanicWorkTime:
            _workTime = value;
            // Before the first Reset there is no timer; _workTime then keeps the value until Reset
            // hands it to CreateProgress.
            if (_workProgress) _workProgress->SetTarget(value);
            return;
        case GameParamType::MechanicSpeed:
            _speed = value;
            if (_agent) _agent->SetSpeed(value);
            return;
        default: return;
    }
}

nlohmann::json AIMechanic::Dump() const {
    nlohmann::json e = StaffDump::Entry("mechanic", StateName(_state), GetTransform().Position(), nullptr, nullptr);
    if (_state == MechanicState::Working && _workProgress) e["work"] = _workProgress->ProgressValue();
    if (_currentPoint) {
        const engine::Vec3 to = _currentPoint->GetPosition();
        // Ground position only, x and z, rounded to two decimals: 3.14159 becomes 314.159, then
        // 314, then 3.14.
        e["to"] = {std::round(to.x * 100.0f) / 100.0f, std::round(to.z * 100.0f) / 100.0f};
    }
    return e;
}

}  // namespace game
