/*
 * Drives one helper unit through two kinds of work: trailing the player and then making items at a
 * workshop, or carrying items between item sources, seats and waiting points. Two states run side
 * by side: the base class's UnitState tells whether it follows the player, while the
 * AIAssistantState kept here tells what it walks to or does and feeds the animator. MoveTo starts
 * a walk to a station, Tick watches the agent for arrival, and the stations hear of it through
 * callbacks. A short check timer and an item timer run beside Tick; Reset creates both, so it has
 * to come before any work.
 */
#include "game/units/AIAssistant.h"

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/base/GameEvents.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/IAssistantPoint.h"
#include "game/units/ICustomerSeat.h"
#include "game/units/IResourcesProcessing.h"
#include "game/units/IStaffPoints.h"
#include "game/units/IWaitingPoint.h"
#include "game/units/PlayerView.h"
#include "game/units/StaffDump.h"

namespace game {

namespace {
// The switch has no default label, so a compiler that warns about enums can point out a state
// added without a name.
const char* StateName(AIAssistantState s) {
    switch (s) {
        case AIAssistantState::None: return "None";
        case AIAssistantState::Idle: return "Idle";
        case AIAssistantState::Move: return "Move";
        case AIAssistantState::MovingCase: return "MovingCase";
        case AIAssistantState::IdleCase: return "IdleCase";
        case AIAssistantState::MovingToSource: return "MovingToSource";
        case AIAssistantState::MovingToWaitPoint: return "MovingToWaitPoint";
        case AIAssistantState::Default: return "Default";
        case AIAssistantState::Scarry: return "Scarry";
    }
    return "";
}
// Seconds of one up-and-down of the marker.
constexpr float MarkerBob = 0.6f;
}  // namespace

void AIAssistant::DescribeFields(engine::FieldVisitor& f) {
    BaseUnitView::DescribeFields(f);
    f.Ref("_storageView", _storageView);
    f("_marker", _marker);
    f.Ref("_markerTrigger", _markerTrigger);
    f("_pike", _pike);
    f.Ref("_agent", _agent);
}

// The methods below test each of these pointers before calling through it, so a unit lacking a
// service leaves out the matching step.
void AIAssistant::Construct(engine::Container& c) {
    BaseUnitView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _points = c.Resolve<IStaffPoints>();
    _aiPoliceSystem = c.Resolve<AIPoliceSystem>();
    _levelSystem = c.Resolve<LevelSystem>();
    _player = c.Resolve<PlayerView>();
    _gameFlags = c.Resolve<GameFlags>();
    _appEventProvider = c.Resolve<AppEventProvider>();
}

void AIAssistant::Init() {
    // A reference already set wins; the component search just fills a gap.
    if (!_agent) _agent = Owner()->GetComponent<engine::NavAgent>();
    if (!GetAnimator()) SetAnimator(Owner()->GetComponentInChildren<engine::Animator>(true));
    // The resting height is read here, before any bobbing, because the tween changes the local y.
    // Reset shows the marker at this height, so Init has to run first.
    if (_marker) _markerY = _marker->LocalPosition().y;
}

void AIAssistant::Reset() {
    if (_storageView) _storageView->RestoreLayout();
    IsFreeAssistant = true;
    _isAsistantWorking = false;
    _waitingForItem = false;
    // Assigned directly, so none of SetState's effects run here. From None, the next SetState to
    // another state passes its equality check.
    _customerState = AIAssistantState::None;
    _currentAssistantPoint = nullptr;
    _currentStayPoint = nullptr;
    _currentWaitingPoint = nullptr;
    _resourcesProcessing = nullptr;
    _followTarget = nullptr;
    BaseUnitView::SetState(UnitState::Idle);
    CreateParameters();
    BaseView::Init();
    AttachPickUp();
    if (GameProgressFactory* progresses = Progresses()) {
        // The timer is created and its handler attached once; later Resets reuse both. Attaching
        // on every Reset would run CheckMovement several times per beat.
        if (!_checkMovement) {
            _checkMovement = &progresses->CreateProgress(this, GameParamType::CheckMovement, CheckTime, true, true, false);
            _checkMovement->CompletedEvent.Listen([this] { CheckMovement(); });
        }
        _checkMovement->Reset();
        _checkMovement->Pause();
        const float every = Params() ? Params()->GetParamValue(this, GameParamType::Timer) : 0.0f;
        if (!_spawnItemProgress)
            _spawnItemProgress = &progresses->CreateProgress(this, GameParamType::Timer, every, true, true, false);
        // The timer outlives a Reset, so the current period is written into it again; without
        // Params() it is 0.
        _spawnItemProgress->SetTarget(every);
        _spawnItemProgress->Pause();
        // Unlike the check handler, this is a scoped subscription that RemoveFromFactory drops on
        // despawn, so it has to be attached again here.
        _spawnItem = _spawnItemProgress->CompletedEvent.Subscribe([this] { TrySpawnItem(); });
    }
    if (_agent) {
        // The agent stays off until the unit is taken by the player or sent to a station; those
        // paths switch it on. The speed is put back as well, since OnTakeUnit may have replaced it
        // with the player's.
        _agent->SetEnabled(false);
        _agent->SetSpeed(Speed() ? Speed()->Value : 0.0f);
    }
    if (_pike) _pike->SetActive(false);
    ShowInteractiveView();
    _removeOnDespawn = OnDespawned.Subscribe([this] { RemoveFromFactory(); });
    if (_levelSystem) _levelDestroyed = _levelSystem->OnDestroyLevel.Subscribe([this] { OnLevelDestroyed(); });
}

// Reset attaches the trigger and despawn handlers again, so the old ones go first. Clear() empties
// the whole event, including listeners added from outside this class.
void AIAssistant::ReInit() {
    _pickUp.Reset();
    OnDespawned.Clear();
    Reset();
}

void AIAssistant::AttachPickUp() {
    if (_markerTrigger)
        _pickUp = _markerTrigger->OnTriggerEnter.Subscribe([this](engine::Collider& c) { OnInteractiveTriggerEnter(c); });
}

void AIAssistant::OnDestroy() {
    _pickUp.Reset();
    _spawnItem.Reset();
    _removeOnDespawn.Reset();
    _levelDestroyed.Reset();
    // The bobbing loop has no end and the walk onto the work spot may still be running. Both write
    // to transforms, so they are ended before the object goes.
    if (_marker) engine::Tween::KillTarget(_marker);
    engine::Tween::KillTarget(&GetTransform());
    if (GameProgressFactory* progresses = Progresses()) progresses->RemoveProgresses(this);
    // Both pointers refer to timers that were registered under this unit and have just been
    // removed, so they must not be used again.
    _checkMovement = _spawnItemProgress = nullptr;
}

// The level's stations are gone with it, and so is the assistant's place among them.
void AIAssistant::OnLevelDestroyed() {
    // The other methods test these pointers, so an item timer that still fires afterwards finds no
    // workshop and makes nothing.
    _currentAssistantPoint = nullptr;
    _currentStayPoint = nullptr;
    _currentWaitingPoint = nullptr;
    _resourcesProcessing = nullptr;
}

void AIAssistant::Despawn() {
    _isAsistantWorking = false;
    // Raising comes before clearing: the subscription made in Reset runs RemoveFromFactory from
    // here. Cleared first, the event would leave the pickup trigger attached and the timers
    // running.
    OnDespawned.Raise();
    OnDespawned.Clear();
    if (_pike) _pike->SetActive(false);
    ShowInteractiveView();
}

// Pauses the timers instead of removing them, because the next Reset picks up the same two
// objects.
void AIAssistant::RemoveFromFactory() {
    _pickUp.Reset();
    _spawnItem.Reset();
    if (_checkMovement) _checkMovement->Pause();
    if (_spawnItemProgress) _spawnItemProgress->Pause();
}

void AIAssistant::SetState(AIAssistantState state) {
    // Setting the current state again does nothing, so the effects below run on a change. MoveTo
    // gets round this by going through None first.
    if (state == _customerState) return;
    _customerState = state;
    switch (state) {
        case AIAssistantState::Idle:
        // MoveSpeed is a value for the animator, not the walking speed: IdleCase sets 2.0 while
        // the unit stands still. The agent's own speed is set in Reset and OnTakeUnit.
        case AIAssistantState::Default: SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f); break;
        case AIAssistantState::Move: SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.4f); break;
        case AIAssistantState::MovingCase: SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.5f); break;
        case AIAssistantState::IdleCase:
            // IdleCase serves both work at a bench and waiting at an item source. The workshop
            // pointer tells them apart, so the item timer and the pike start at a bench and not at
            // a source.
            if (_spawnItemProgress && _resourcesProcessing) _spawnItemProgress->Play();
            if (_pike && _resourcesProcessing) _pike->SetActive(true);
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 2.0f);
            break;
        case AIAssistantState::MovingToSource:
            if (_agent && (_resourcesProcessing || _currentAssistantPoint)) {
                _agent->SetEnabled(true);
                // The work spot goes before the assistant point, so SetWorkPoint must be called
                // before this state is set; otherwise the walk leads to the point or gets no
                // destination.
                _agent->SetDestination(_resourcesProcessing ? _workSpot : _currentAssistantPoint->GetPosition());
            }
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.4f);
            break;
        case AIAssistantState::Scarry:
            if (_spawnItemProgress) {
                // Progress towards the next item is thrown away: after 3 of 5 seconds, the timer
                // begins again from the start when it next plays.
                _spawnItemProgress->Reset();
                _spawnItemProgress->Pause();
            }
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 5.0f);
            break;
        default: break;
    }
}

void AIAssistant::OnInteractiveTriggerEnter(engine::Collider& other) {
    // Other colliders may touch the marker too, so the layer is checked, and a dead player can't
    // take anyone.
    if (other.Layer() != PlayerLayer || !_player || !_player->Alive()) return;
    // Already following or at work.
    if (IsFollowing() || _resourcesProcessing) return;
    // Set before OnTakeUnit, which reads it for the first destination. The player's list gets the
    // unit last, when it is already following.
    _followTarget = &other.GetTransform();
    OnTakeUnit();
    _player->AddAsistant(this);
}

void AIAssistant::OnTakeUnit() {
    _isAsistantWorking = true;
    if (_checkMovement) _checkMovement->Play();
    BaseUnitView::SetState(UnitState::Following);
    SetState(AIAssistantState::Move);
    if (_agent) {
        // Takes over the player's speed to keep pace; without a player speed the agent keeps the
        // one it has.
        _agent->SetSpeed(_player && _player->PlayerSpeed() ? _player->PlayerSpeed()->Value : _agent->Speed());
        _agent->SetEnabled(true);
    }
    HideInteractiveView();
    if (_agent && _followTarget) _agent->SetDestination(_followTarget->Position());
    if (IAssistantPoint* point = _currentAssistantPoint) {
        // Cleared before the callback, so the point no longer finds itself as the current one, and
        // a point set during the callback isn't wiped out afterwards.
        _currentAssistantPoint = nullptr;
        point->OnAssistantLiving(*this);
    }
    if (_aiPoliceSystem) _aiPoliceSystem->OnStaffAction.Raise(StaffAction::AssistantTaken, GetTransform().Position());
    // The flag makes this a one-time event: it is set with the first assistant taken, and later
    // ones find it set and send nothing.
    if (_gameFlags && !_gameFlags->Has(GameFlag::TakeAsistant)) {
        _gameFlags->Set(GameFlag::TakeAsistant, true);
        if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::TakeAssistant);
    }
}

// Leaves the follow target and the agent's path alone; CheckMovement and ServeSeats clear those
// themselves right after the call.
void AIAssistant::StopTracking() {
    if (_checkMovement) {
        _checkMovement->Reset();
        _checkMovement->Pause();
    }
    BaseUnitView::SetState(UnitState::Idle);
}

bool AIAssistant::IsFollowing() const { return State() == UnitState::Following; }

void AIAssistant::SetPlayer() {
    if (!_agent || !_agent->Enabled() || !IsFollowing() || !_followTarget) return;
    // With 4 units of the old path left, the player's turns are ignored; once 0.9 is left, the
    // player's present position becomes the new destination.
    if (_agent->RemainingDistance() < 1.0f) _agent->SetDestination(_followTarget->Position());
}

void AIAssistant::CheckMovement() {
    // Tested first, because a serving assistant has no player to follow, and the player's death
    // must not pull it away from the source.
    if (_waitingForItem) {
        // Standing at an item source: ask for the next item.
        OnCollectEnd.Raise(this);
        return;
    }
    // StopTracking also pauses the timer that called this, so the branch runs once per death and
    // not on every beat.
    if (!_player || !_player->Alive()) {
        StopTracking();
        _followTarget = nullptr;
        if (_agent) _agent->ResetPath();
        SetState(AIAssistantState::Idle);
        ShowInteractiveView();
        return;
    }
    // Writes to the animator without touching the state, which stays Move. The limit lies just
    // under the 1.0 at which SetPlayer re-aims: at 0.95 the unit gets a new destination and still
    // walks, at 0.8 it shows as standing.
    if (IsFollowing() && _agent)
        SetAnimatorFloat(AnimationFloat::MoveSpeed, _agent->RemainingDistance() <= 0.9f ? 0.0f : 0.4f);
}

// While a path is still being computed, the remaining distance doesn't yet describe the new goal,
// so that counts as not arrived. Without an agent the answer is false.
bool AIAssistant::Arrived(float within) const {
    return _agent && !_agent->PathPending() && _agent->RemainingDistance() < within;
}

void AIAssistant::Tick(float) {
    switch (_customerState) {
        case AIAssistantState::Move:
            // Move covers both trailing the player and walking to a waiting point. Following is
            // tested first, since coming close to the player is no arrival at a station.
            if (IsFollowing())
                SetPlayer();
            else if (_currentAssistantPoint && Arrived(0.01f))
                Stop();  // at the waiting point it was sent to
            return;
        case AIAssistantState::MovingCase:
            if (Arrived(0.01f)) Stop();
            return;
        case AIAssistantState::MovingToSource:
            // The walk ends well before the goal, unlike the 0.01 used elsewhere: 1.1 units away
            // already counts as there.
            if (!Arrived(1.2f)) return;
            SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f);
            // Switched off so that the agent and the tween below don't both move the same
            // transform.
            if (_agent) _agent->SetEnabled(false);
            if (_resourcesProcessing) {
                // The last steps onto the work spot, facing the bench.
                engine::Tween::Move(&GetTransform(), _workSpot, WorkSpotTime);
                engine::Tween::RotateQuaternion(&GetTransform(), _workRotation, WorkSpotTime);
                // With the workshop set, this starts the item timer and shows the pike while the
                // one-second tween still runs. Leaving MovingToSource also keeps the next Tick
                // from starting the tween again. The event carries the spot itself, because the
                // unit hasn't reached it yet.
                SetState(AIAssistantState::IdleCase);
                if (_aiPoliceSystem)
                    _aiPoliceSystem->OnStaffAction.Raise(StaffAction::AssistantStartedWork, _workSpot);
                return;
            }
            // At an item source: wait there for an item, asking every 0.1 s.
            SetState(AIAssistantState::IdleCase);
            // Stop() rewinds and pauses the check timer, so the timer has to be started after it;
            // the other way round no item would ever be asked for.
            Stop();
            _waitingForItem = true;
            if (_checkMovement) _checkMovement->Play();
            return;
        case AIAssistantState::Default: IsFreeAssistant = true; return;
        default: return;
    }
}

void AIAssistant::Stop(AIAssistantState) {
    if (_checkMovement) {
        _checkMovement->Reset();
        _checkMovement->Pause();
    }
    // From here on, walking over the marker no longer takes the unit; Reset is what attaches the
    // trigger again.
    _pickUp.Reset();
    // The local pointer keeps both calls on the same point, even if the first one changes the
    // current point.
    if (IAssistantPoint* point = _currentAssistantPoint) {
        point->OnAssistantLiving(*this);
        point->OnAssistantCame(*this);
    }
}

void AIAssistant::MoveTo(IAssistantPoint* point, AIAssistantState state) {
    if (!point) return;
    // A plain Move is made with empty hands. MovingCase and MovingToSource leave the storage as it
    // is, since the carried item is meant for the seat.
    if (state == AIAssistantState::Move && _items && _storageView) _items->DeleteItemsFromStorage(_storageView);
    // The two interfaces are compared through dynamic_cast to see whether the station being left
    // is the waiting place held. This has to happen before the current point is overwritten below;
    // a null point gives a null cast and no match.
    if (_currentWaitingPoint && dynamic_cast<IWaitingPoint*>(_currentAssistantPoint) == _currentWaitingPoint)
        _currentWaitingPoint->SetIsFreePointForAssistant(true);
    _waitingForItem = false;
    _currentAssistantPoint = point;
    IsFreeAssistant = false;
    point->OnAssistantComing(*this);
    _customerState = AIAssistantState::None;  // so that the state's effect runs
    SetState(state);
    // Every walk to a station has its destination (the work spot's was set with the state).
    if (state != AIAssistantState::MovingToSource && _agent && !IsFollowing()) {
        // The agent may still be off since Reset or since arriving at a source, so it is enabled
        // before it gets a destination. A follower is skipped, because its destination belongs to
        // SetPlayer.
        _agent->SetEnabled(true);
        _agent->SetDestination(point->GetPosition());
    }
}

void AIAssistant::SetPosition(const engine::Vec3& position) {
    // The agent is warped along with the transform, so that it doesn't go on steering from the old
    // place.
    if (_agent) _agent->Warp(position);
    GetTransform().SetPosition(position);
}

void AIAssistant::SetRotation(const engine::Quat& rotation) { GetTransform().SetRotation(rotation); }

// Stores the position without moving the unit; the state change rewinds and pauses the item timer.
void AIAssistant::SetSpawnPosition(const engine::Vec3& position) {
    SetState(AIAssistantState::Scarry);
    _spawnPosition = position;
}

void AIAssistant::HideInteractiveView() {
    if (!_marker) return;
    engine::Tween::KillTarget(_marker);
    _marker->Owner()->SetActive(false);
}

void AIAssistant::ShowInteractiveView() {
    if (!_marker) return;
    _marker->Owner()->SetActive(true);
    // Reset, Despawn and the player's death can each call this while the marker already bobs, so
    // the old loop is ended and the height restored first. With a resting height of 2 the marker
    // then swings between 2 and 2.25. SetTarget is what lets KillTarget find the loop later.
    engine::Tween::KillTarget(_marker);
    _marker->SetLocalPosition({0.0f, _markerY, 0.0f});
    engine::Tween::LocalMoveY(_marker, _markerY + 0.25f, MarkerBob)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(_marker);
}

// More than a display matter: CanServe turns down an assistant as long as its marker is shown.
bool AIAssistant::MarkerShown() const { return _marker && _marker->Owner()->ActiveSelf(); }
bool AIAssistant::PikeShown() const { return _pike && _pike->ActiveSelf(); }

// Records the place but starts no walk; that begins when the state becomes MovingToSource. With a
// workshop set, the marker trigger and CanServe both refuse the unit.
void AIAssistant::SetWorkPoint(IResourcesProcessing* workshop, const engine::Vec3& spot, const engine::Quat& rotation) {
    _resourcesProcessing = workshop;
    _workSpot = spot;
    _workRotation = rotation;
    SetBusy();
}

void AIAssistant::TrySpawnItem() {
    if (_resourcesProcessing) _resourcesProcessing->TrySpawnItem();
}

GameParamType AIAssistant::GetParamType() const {
    if (!_items || !_storageView) return GameParamType::None;
    const std::vector<CollectableItem*> carried = _items->GetParentItems(_storageView);
    return carried.empty() ? GameParamType::None : carried.front()->Type();
}

void AIAssistant::ServeSeats() {
    // Following has to end before the walk begins, because MoveTo gives no destination to a
    // follower. If no waiting point is found, the unit stays Idle and free; otherwise MoveTo marks
    // it as taken.
    StopTracking();
    _followTarget = nullptr;
    if (_agent) _agent->ResetPath();
    SetState(AIAssistantState::Idle);
    IsFreeAssistant = true;
    GoToWaitingPoint();
}

bool AIAssistant::CanServe() const { return IsFreeAssistant && !IsFollowing() && !_resourcesProcessing && !MarkerShown(); }

void AIAssistant::OnGiveFood(ICustomerSeat* stayPoint, AIAssistant* unit, IWaitingPoint* waitingPoint) {
    // The order names its assistant, so a call meant for another one is dropped here.
    if (unit != this || !stayPoint) return;
    if (_items && _storageView) _items->DeleteItemsFromStorage(_storageView);
    _currentStayPoint = stayPoint;
    PointStorageView* wanted = stayPoint->Storage();
    IAssistantPoint* source = nullptr;
    // Takes the first bought source, in list order and not by distance, whose storage holds the
    // kind the seat wants.
    if (_points && wanted)
        for (IAssistantPoint* s : _points->BoughtAssistantPoints(PointType::ItemSourcePoint))
            if (s->Storage() && s->Storage()->ParamType() == wanted->ParamType()) {
                source = s;
                break;
            }
    // Neither the seat nor the waiting place has been changed up to here, so an order without a
    // source reserves nothing.
    if (!source) return;
    IsFreeAssistant = false;
    if (waitingPoint) waitingPoint->SetIsFreePointForAssistant(true);
    // The place was released just above; with the pointer cleared, MoveTo doesn't release it a
    // second time.
    _currentWaitingPoint = nullptr;
    stayPoint->SetCurrentAssistant(this);
    stayPoint->SetIsAssistantFree(false);
    MoveTo(source, AIAssistantState::MovingToSource);
}

void AIAssistant::GoToTable(IAssistantPoint* source) {
    _waitingForItem = false;
    if (ICustomerSeat* seat = _currentStayPoint) {
        // A seat that has its food and an assistant with empty hands mean the order is done: the
        // unit goes to wait and the seat is opened for others. In any other case it walks to the
        // seat.
        if (seat->IsGetFood() && GetParamType() == GameParamType::None) {
            GoToWaitingPoint();
            seat->SetIsAssistantFree(true);
            seat->SetCurrentAssistant(nullptr);
            return;
        }
        seat->SetIsAssistantFree(false);
        seat->SetCurrentAssistant(this);
        MoveTo(seat, AIAssistantState::MovingCase);
        return;
    }
    ICustomerSeat* found = nullptr;
    // Without an assigned seat, the first bought one with a busy stay point that wants this
    // source's kind is taken. A null source, or one without storage, finds none.
    if (_points && source && source->Storage())
        for (ICustomerSeat* s : _points->BoughtSeats())
            if (s->GetBusyStayPoint() && s->Storage() && s->Storage()->ParamType() == source->Storage()->ParamType()) {
                found = s;
                break;
            }
    if (!found) {
        if (_aiPoliceSystem) _aiPoliceSystem->TryFindEatingTable(this);
        return;
    }
    IsFreeAssistant = false;
    found->SetIsAssistantFree(false);
    // The seat knows its assistant before MoveTo calls back into it with OnAssistantComing.
    found->SetCurrentAssistant(this);
    _currentStayPoint = found;
    MoveTo(found, AIAssistantState::MovingCase);
}

void AIAssistant::GoToWaitingPoint() {
    if (!_points) return;
    // Takes the first waiting point that accepts an assistant. It is a lambda because the same
    // search runs again once unheld places are freed.
    auto find = [this]() -> IAssistantPoint* {
        for (IAssistantPoint* p : _points->BoughtAssistantPoints(PointType::WaitingPoint))
            if (p->CanAssistantComeOver()) return p;
        return nullptr;
    };
    IAssistantPoint* point = find();
    if (!point) {
        engine::Log::Info("No free waiting point for an assistant");
        // Places held by nobody are freed, and the search runs once more.
        for (IAssistantPoint* p : _points->BoughtAssistantPoints(PointType::WaitingPoint))
            if (auto* w = dynamic_cast<IWaitingPoint*>(p); w && !w->CurrentAssistant()) w->SetIsFreePointForAssistant(true);
        point = find();
    }
    // With no place even after the second search, the unit keeps its items, state and current
    // point.
    if (!point) return;
    if (_items && _storageView) _items->DeleteItemsFromStorage(_storageView);
    MoveTo(point, AIAssistantState::Move);
}

nlohmann::json AIAssistant::Dump() const {
    nlohmann::json e = StaffDump::Entry("assistant", StateName(_customerState), GetTransform().Position(), _items, _storageView);
    e["following"] = IsFollowing();
    // Both halves are needed: IdleCase alone would also count an assistant waiting at an item
    // source.
    e["working"] = _resourcesProcessing != nullptr && _customerState == AIAssistantState::IdleCase;
    e["marker"] = MarkerShown();
    // Hidden while a wave runs, unless it follows or works.
    e["shown"] = Owner()->ActiveInHierarchy();
    return e;
}

}  // namespace game
