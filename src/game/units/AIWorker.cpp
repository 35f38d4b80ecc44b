/*
 * Walks a worker from station to station and lets the stations decide what it does there. MoveTo
 * tells the old station that the worker leaves and the new one that it comes, Tick watches the
 * agent until it arrives, and Stop reports the arrival to the station. _currentWorkerPoint ties
 * these steps together and stays set while the worker stands at its station. The two step timers
 * only raise events, and run only between their Start and Stop calls. Construct has to come before
 * Reset, which makes the timers, reads the parameters and subscribes to the level events.
 */
#include "game/units/AIWorker.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/IStaffPoints.h"
#include "game/units/IWaitingPoint.h"
#include "game/units/IWorkerPoint.h"
#include "game/units/StaffDump.h"

namespace game {

namespace {
// Supplies the state text for Dump; a value outside the enum gives an empty string.
const char* StateName(AIWorkerState s) {
    switch (s) {
        case AIWorkerState::None: return "None";
        case AIWorkerState::Idle: return "Idle";
        case AIWorkerState::Move: return "Move";
        case AIWorkerState::MovingWithBox: return "MovingWithBox";
        case AIWorkerState::IdleWithBox: return "IdleWithBox";
        case AIWorkerState::MovingToSource: return "MovingToSource";
    }
    return "";
}
}  // namespace

void AIWorker::DescribeFields(engine::FieldVisitor& f) {
    BaseUnitView::DescribeFields(f);
    f.Ref("_storageView", _storageView);
    f.Ref("_agent", _agent);
}

void AIWorker::Construct(engine::Container& c) {
    // The base resolves the parameter and timer registries. Without this call Params() and
    // Progresses() stay null, and Reset would skip the timers and the capacity.
    BaseUnitView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _points = c.Resolve<IStaffPoints>();
    _levelSystem = c.Resolve<LevelSystem>();
    _police = c.Resolve<AIPoliceSystem>();
}

// Fills in only an agent or animator that is not set yet. It does not call the base Init, because
// Reset creates the parameters and runs BaseView::Init itself.
void AIWorker::Init() {
    if (!_agent) _agent = Owner()->GetComponent<engine::NavAgent>();
    if (!GetAnimator()) SetAnimator(Owner()->GetComponentInChildren<engine::Animator>(true));
}

void AIWorker::Reset() {
    if (_storageView) _storageView->RestoreLayout();
    IsWorkerFree = true;
    _currentWorkerPoint = nullptr;
    // None differs from the walking and standing states, so the first of those set after a reset
    // is not dropped by SetState as a repeat.
    _workerState = AIWorkerState::None;
    if (GameProgressFactory* progresses = Progresses()) {
        // Each object makes its timers once; a second hand-out finds them.
        if (!_collectProgress) {
            _collectProgress = &progresses->CreateProgress(this, GameParamType::Timer, StepTime, true, true, false);
            // Attached only when the timer is made. Listening again on each Reset would raise
            // OnCollectEnd several times for one step.
            _collectProgress->CompletedEvent.Listen([this] { OnCollectEnd.Raise(this); });
        }
        if (!_placeItemFromWorkerProgress) {
            _placeItemFromWorkerProgress =
                &progresses->CreateProgress(this, GameParamType::TakeItemTimer, StepTime, true, true, false);
            _placeItemFromWorkerProgress->CompletedEvent.Listen([this] { OnPlaceItemEnd.Raise(this); });
        }
        // Timers kept from an earlier use may still be running, so both are paused until a Start
        // call.
        _collectProgress->Pause();
        _placeItemFromWorkerProgress->Pause();
    }
    // Has to run before the capacity and speed are read below, as it creates the configured
    // parameters that the unit lacks.
    CreateParameters();
    if (GameParamFactory* params = Params()) {
        _workerCapacity = params->GetParam(this, GameParamType::Capacity);
        // A Capacity parameter that already exists keeps its value; only a unit without one starts
        // at 5.
        if (!_workerCapacity)
            _workerCapacity = &params->CreateParam(this, GameParamType::Capacity, StartCapacity, false);
        Capacity = static_cast<int>(_workerCapacity->Value);
    }
    _speed = Speed() ? Speed()->Value : 0.0f;
    if (_agent) {
        _agent->SetSpeed(_speed);
        _agent->SetEnabled(true);
    }
    if (_levelSystem) {
        // Starts the worker afresh with each all-initialised event, because OnLevelDestroyed has
        // made it forget its station.
        _allInited = _levelSystem->OnAllInited.Subscribe([this] {
            IsWorkerFree = true;
            MoveAfterSpawn();
        });
        _levelDestroyed = _levelSystem->OnDestroyLevel.Subscribe([this] { OnLevelDestroyed(); });
    }
    // Skips BaseUnitView::Init on purpose: all that would add is CreateParameters, which has
    // already run above.
    BaseView::Init();
}

// The subscriptions go first because their callbacks use this object. The timers are removed
// through their factory, and the cleared pointers turn later Start and Stop calls into no-ops.
void AIWorker::OnDestroy() {
    _allInited.Reset();
    _levelDestroyed.Reset();
    if (GameProgressFactory* progresses = Progresses()) progresses->RemoveProgresses(this);
    _collectProgress = _placeItemFromWorkerProgress = nullptr;
}

// The stations it knew are gone; the next level's all-initialised event sends it on.
void AIWorker::OnLevelDestroyed() {
    // Both timers stop before the boxes are deleted, so no further step is raised for a stack that
    // is being emptied.
    StopCollect();
    StopPlaceItemsFromWorker();
    // Cleared without OnWorkerLeaving, and before any later MoveTo could call that on a station
    // that no longer exists.
    _currentWorkerPoint = nullptr;
    if (_items && _storageView) _items->DeleteItemsFromStorage(_storageView);
    if (_agent) _agent->ResetPath();
    SetState(AIWorkerState::Idle);
}

// The number written is the animator's "Speed" blend, not the walking speed, which the agent
// holds. None is stored but leaves the animator as it was.
void AIWorker::SetState(AIWorkerState state) {
    if (state == _workerState) return;
    _workerState = state;
    float speed = -1.0f;
    switch (state) {
        case AIWorkerState::None: return;
        case AIWorkerState::Idle: speed = 0.0f; break;
        case AIWorkerState::Move:
        case AIWorkerState::MovingToSource: speed = 0.4f; break;
        case AIWorkerState::MovingWithBox: speed = 0.5f; break;
        case AIWorkerState::IdleWithBox: speed = 1.0f; break;
    }
    SetAnimatorFloat(AnimationFloat::MoveSpeed, speed);
}

// The old station is released before the new one is told. Moving to the current station again
// skips the release but still calls OnWorkerComing, which already sees the worker as busy and the
// new station as its current one. A null point changes nothing.
void AIWorker::MoveTo(IWorkerPoint* point, AIWorkerState state) {
    if (!point) return;
    if (_currentWorkerPoint && _currentWorkerPoint != point) _currentWorkerPoint->OnWorkerLeaving(*this);
    _currentWorkerPoint = point;
    IsWorkerFree = false;
    point->OnWorkerComing(*this);
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->SetDestination(point->GetPosition());
    }
    SetState(state);
}

// Tries the lines in list order and takes the first that accepts a worker, while TryFindConveyor
// draws one at random.
void AIWorker::MoveAfterSpawn() {
    if (_points)
        for (IWorkerPoint* conveyor : _points->BoughtWorkerPoints(PointType::Conveyor))
            if (conveyor->CanWorkerCome()) {
                MoveTo(conveyor, AIWorkerState::MovingToSource);
                return;
            }
    GoToWaitingPoint();
}

// Takes the first waiting point that accepts a worker. If none does, the worker keeps its station,
// state and path.
void AIWorker::GoToWaitingPoint() {
    IWorkerPoint* found = nullptr;
    if (_points)
        for (IWorkerPoint* p : _points->BoughtWorkerPoints(PointType::WaitingPoint))
            if (p->CanWorkerCome()) {
                found = p;
                break;
            }
    if (!found) {
        engine::Log::Info("No free waiting point for a worker");
        return;
    }
    IsWorkerFree = true;
    // Boxes of ammunition on the back walk with the carrying pose.
    MoveTo(found, CarriedCount() > 0 ? AIWorkerState::MovingWithBox : AIWorkerState::Move);
}

void AIWorker::MoveToWeapon() {
    IWorkerPoint* best = nullptr;
    // Also an upper limit: a weapon holding more than 999 items is not chosen. With stocks of 4, 2
    // and 2, the best goes from the first to the second and ends at the third.
    int fewest = 999;
    if (_points)
        for (IWorkerPoint* weapon : _points->BoughtWorkerPoints(PointType::ShootWeapon)) {
            if (!weapon->CanWorkerCome()) continue;
            // "No more than" the best so far: on a tie the later station wins.
            const int stored = weapon->StoredItems();
            if (stored <= fewest) {
                fewest = stored;
                best = weapon;
            }
        }
    if (best)
        MoveTo(best, AIWorkerState::MovingWithBox);
    else
        GoToWaitingPoint();
}

// Does not ask CanWorkerCome, so the line drawn may be occupied or the one it is at. With no line
// bought the worker stays as it is.
void AIWorker::TryFindConveyor() {
    if (!_points) return;
    const std::vector<IWorkerPoint*> conveyors = _points->BoughtWorkerPoints(PointType::Conveyor);
    if (conveyors.empty()) return;
    // Relies on Range leaving out its upper bound: with 3 lines the index has to be 0, 1 or 2.
    const int i = engine::Random::Game().Range(0, static_cast<int>(conveyors.size()));
    MoveTo(conveyors[static_cast<std::size_t>(i)], AIWorkerState::MovingToSource);
}

// A pending path is ruled out first, since the remaining distance does not describe the new walk
// yet. Without an agent the worker does not arrive at all.
bool AIWorker::Arrived() const {
    return _agent && !_agent->PathPending() && _agent->RemainingDistance() < 0.01f;
}

// Only the three walking states are watched. Stop switches to a standing state, so each walk
// reports its arrival once.
void AIWorker::Tick(float) {
    switch (_workerState) {
        case AIWorkerState::MovingToSource:
            if (!Arrived()) return;
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f);
            // Set before Stop, so that the station's OnWorkerCame already finds the worker free.
            IsWorkerFree = true;
            Stop(AIWorkerState::IdleWithBox);
            return;
        case AIWorkerState::MovingWithBox:
            if (Arrived()) Stop(AIWorkerState::IdleWithBox);
            return;
        case AIWorkerState::Move:
            if (Arrived()) Stop(AIWorkerState::Idle);
            return;
        default: return;
    }
}

// The state changes before the station is told, because OnWorkerCame may send the worker off at
// once; the other order would overwrite the new walking state with a standing one.
void AIWorker::Stop(AIWorkerState state) {
    SetState(state);
    if (_currentWorkerPoint) _currentWorkerPoint->OnWorkerCame(*this);
}

void AIWorker::NotifyBoxTaken() {
    if (_police) _police->OnStaffAction.Raise(StaffAction::BoxTaken, GetTransform().Position());
}
void AIWorker::NotifyBoxPlaced() {
    if (_police) _police->OnStaffAction.Raise(StaffAction::BoxPlaced, GetTransform().Position());
}

void AIWorker::StartCollect() {
    if (_collectProgress) _collectProgress->Play();
}
void AIWorker::StopCollect() {
    if (_collectProgress) _collectProgress->Pause();
}
void AIWorker::StartPlaceItemsFromWorker() {
    if (_placeItemFromWorkerProgress) _placeItemFromWorkerProgress->Play();
}
void AIWorker::StopPlaceItemsFromWorker() {
    if (_placeItemFromWorkerProgress) _placeItemFromWorkerProgress->Pause();
}

// Moves the agent along with the transform, so path finding goes on from the new place; a worker
// without an agent still moves.
void AIWorker::SetPosition(const engine::Vec3& position) {
    if (_agent) _agent->Warp(position);
    GetTransform().SetPosition(position);
}

void AIWorker::SetRotation(const engine::Quat& rotation) { GetTransform().SetRotation(rotation); }

// Changes the live values only. The unit's own parameters stay untouched, and the next Reset reads
// from those again. Other types are ignored.
void AIWorker::ApplyGameParam(GameParamType type, float value) {
    switch (type) {
        case GameParamType::WorkerCapacity:
        case GameParamType::Capacity:
            // Halves go to the even neighbour: 2.5 carries 2, 3.5 carries 4.
            Capacity = static_cast<int>(std::nearbyint(value));
            return;
        case GameParamType::ClerkSpeed:
            _speed = value;
            if (_agent) _agent->SetSpeed(value);
            return;
        default: return;
    }
}

int AIWorker::CarriedCount() const {
    return _items && _storageView ? static_cast<int>(_items->GetParentItems(_storageView).size()) : 0;
}

nlohmann::json AIWorker::Dump() const {
    nlohmann::json e = StaffDump::Entry("worker", StateName(_workerState), GetTransform().Position(), _items, _storageView);
    if (_currentWorkerPoint) {
        const engine::Vec3 to = _currentWorkerPoint->GetPosition();
        // Rounds to two decimals: 1.237 becomes 123.7, then 124, then 1.24. The height is left
        // out, and without a station there is no "to" at all.
        e["to"] = {std::round(to.x * 100.0f) / 100.0f, std::round(to.z * 100.0f) / 100.0f};
    }
    return e;
}

}  // namespace game
