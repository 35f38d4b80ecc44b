/*
 * Runs a gate that enemies break piece by piece and that the player or a mechanic repairs.
 * SetConfig prepares the zones and doorway first, then parameters, timers, health and pieces.
 * TakeDamage drops pieces at fixed fractions of the maximum health and opens the door at zero. Two
 * looped timers lead back: one mends health and pieces, the other notices that the hits have
 * stopped. OpenDoors and CloseDoor end in SetPassage, which switches the collider and the
 * navigation obstacle together. ReleaseLevelObjects hands back what belongs to the level, after
 * which SetConfig can set the same gate up again.
 */
#include "game/defence/GateView.h"

#include "game/units/AIMechanic.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/core/Random.h"
#include "engine/nav/ColliderObstacles.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/LevelSystem.h"
#include "game/defence/AIEnemyBase.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/fx/FxFactory.h"
#include "game/points/CollisionListener.h"
#include "game/points/OpenGatesPointView.h"
#include "game/ui/HealthBarView.h"
#include "game/ui/UIFactory.h"

namespace game {

namespace {

constexpr float RepairStep = 0.5f;    // a piece comes back every this many seconds of repair
constexpr float AttackPause = 2.0f;   // no repair until this long after the last hit
constexpr float DoorOpenAngle = 100.0f;
constexpr float DoorSwing = 0.6f;

}  // namespace

void GateView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _ui = c.Resolve<UIFactory>();
    _fx = c.Resolve<FxFactory>();
    _params = c.Resolve<GameParamFactory>();
    _flags = c.Resolve<GameFlags>();
    _nav = c.Resolve<engine::NavWorld>();
    // The gate outlives what it borrows for a level: its timers, parameters, health bar and
    // obstacle go when the level is destroyed.
    if (auto* levels = c.Resolve<LevelSystem>())
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] { ReleaseLevelObjects(); });
}

void GateView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_gateOpener", _gateOpener);
    f("_piecesMount", _piecesMount);
    f("_collisionListener", _collisionListener);
    f("_enterBaseListener", _enterBaseListener);
    f("_exitBaseListener", _exitBaseListener);
    f("_gateParts", _gateParts);
    f("_doorLeft", _doorLeft);
    f("_doorRight", _doorRight);
    f("_doorCollider", _doorCollider);
    f("_fixIcon", _fixIcon);
    f("_outline", _outline);
    f("_healthBarOffset", _healthBarOffset);
    f.Enum("_sideType", _sideType);
}

engine::Transform* GateView::Point() { return &GetTransform(); }

const engine::GameObject* GateView::UseZone() const { return _collisionListener ? _collisionListener->Owner() : nullptr; }

// Read afresh on each call, so the damage and repair thresholds follow the parameter's current
// value. Without a parameter factory the maximum is 0.
float GateView::MaxHealth() const { return _params ? _params->GetParamValue(this, GameParamType::Health) : 0.0f; }

// The repair zone, when there is one, stands for the gate's position instead of the gate's own
// transform.
engine::Vec3 GateView::GetPosition() const {
    const engine::Transform& t = _collisionListener ? _collisionListener->GetTransform() : GetTransform();
    return t.Position();
}

// The zones and the doorway are set up before the check, so a gate without a level entry still
// shuts and listens. Past the check the order counts: MaxHealth reads the Health parameter, so the
// parameters must exist before InitHealth fills the gate up.
void GateView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    ListenToZones();
    ShutDoorway();
    const PointLevelConfig* level = Config() ? Config()->FindLevel(Level()) : nullptr;
    if (!level || !_params || !_progresses) return;
    for (const ParamConfig& p : level->Params) _params->CreateParam(this, p.ParamType, p.BaseValue, false);
    CreateTimers();
    InitHealth();
    KeepOrRestoreParts();
    ResetDamageState();
    StartFixIconTurn();
    ShowRepairHint(false);
}

void GateView::ListenToZones() {
    // Dropping the old subscriptions first keeps a second set-up from handling each zone event
    // twice.
    _subscriptions.clear();
    if (_collisionListener) {
        _subscriptions.emplace_back(_collisionListener->OnEnter.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); }));
        _subscriptions.emplace_back(_collisionListener->OnExit.Subscribe([this](engine::Collider& c) { OnZoneExit(c); }));
    }
    if (_enterBaseListener)
        _subscriptions.emplace_back(_enterBaseListener->OnEnter.Subscribe([this](engine::Collider& c) {
            // With a door of its own kind the door tells when the player comes in.
            if (c.Layer() == PlayerLayer && !_gateOpener) OnEnterBase();
            // An enemy inside the compound goes for the player.
            if (auto* enemy = c.Owner()->GetComponentInParent<AIEnemyBase>(); enemy && enemy->Alive())
                enemy->StartAttack(game::TargetType::Player);
        }));
    // A gate opener reports both directions itself, so the exit zone is used only without one. The
    // entrance zone stays in use either way, because enemies are caught there too.
    if (_gateOpener) {
        _subscriptions.emplace_back(_gateOpener->OnExitFromBase.Subscribe([this] { OnExitFromBase(); }));
        _subscriptions.emplace_back(_gateOpener->OnEnterBase.Subscribe([this] { OnEnterBase(); }));
        _gateOpener->canOpenDoors = true;
        _gateOpener->CloseDoor();
    } else if (_exitBaseListener)
        _subscriptions.emplace_back(_exitBaseListener->OnEnter.Subscribe([this](engine::Collider& c) {
            if (c.Layer() == PlayerLayer) OnExitFromBase();
        }));
}

void GateView::ShutDoorway() {
    // The doorway blocks the player and the walkers while the door is shut. The level's
    // static colliders became obstacles before set-up; the gate keeps its own one to switch.
    _doorOpen = false;
    _canOpenDoors = true;
    if (!_doorCollider) return;
    _doorCollider->Owner()->SetActive(true);
    _doorCollider->SetEnabled(true);
    if (_nav) {
        // A repeated set-up must take the old obstacle out first; otherwise it would stay in the
        // grid with no handle left to switch it off. A handle of 0 means none.
        if (_obstacle) _nav->Grid().RemoveObstacle(_obstacle);
        _obstacle = _nav->Grid().AddObstacle(engine::ObstacleOf(*_doorCollider));
    }
}

// Both timers begin paused: OnZoneEnter or OnCame plays the repair timer, TakeDamage the other
// one. Playing the repair timer also shuts the door, each update mends some health, and each
// completed loop brings one piece back.
void GateView::CreateTimers() {
    _repairProgress = &_progresses->LoopedTimer(this, GameParamType::MechanicWorkTime, RepairStep);
    _repairProgress->CompletedEvent.Listen([this] { Reattach(); });
    _repairProgress->UpdatedEvent.Listen([this] { RepairUpdate(); });
    _repairProgress->PlayEvent.Listen([this] { CloseDoor(); });
    _repairProgress->Pause();
    _checkAttackerProgress = &_progresses->LoopedTimer(this, GameParamType::Timer, AttackPause);
    _checkAttackerProgress->CompletedEvent.Listen([this] { CheckAttacker(); });
    _checkAttackerProgress->Pause();
}

void GateView::KeepOrRestoreParts() {
    // As many kept poses as pieces means an earlier set-up has recorded them. A gate with no
    // pieces also lands here, 0 against 0, and merely has its door leaves straightened.
    if (_gateStartPoses.size() == _gateParts.size()) {
        RestoreWhole();  // a restarted level: the same gate, set up again
        return;
    }
    // The first set-up: the pieces move under their mount and their places are kept.
    if (_piecesMount)
        for (engine::Transform* part : _gateParts)
            if (part) part->Owner()->SetParent(_piecesMount->Owner(), true);
    // The first piece's parent serves for all of them. The poses below are local to it, which is
    // why Reattach and RestoreWhole put a piece back under this parent before using its pose.
    _partsParent = !_gateParts.empty() && _gateParts[0] ? _gateParts[0]->Parent() : nullptr;
    _gateStartPoses.clear();
    _gateStartRotations.clear();
    for (engine::Transform* part : _gateParts) {
        // A missing piece still gets an entry, so that index i means the same piece in all three
        // lists.
        _gateStartPoses.push_back(part ? part->LocalPosition() : engine::Vec3{});
        _gateStartRotations.push_back(part ? part->LocalRotation() : engine::Quat{1, 0, 0, 0});
    }
}

void GateView::ResetDamageState() {
    _gatePartNumber = 0;
    _gateCrushState = GateCrushState::Good;
    _attacked = false;
    _needMechanic = false;
    _isSomeoneComes = false;
    _currentMechanic = nullptr;
}

void GateView::StartFixIconTurn() {
    if (!_fixIcon) return;
    _fixIcon->SetLocalEulerAngles({0, 0, 0});
    // A restarted level would otherwise add a second endless turn to the one still running.
    engine::Tween::KillTarget(_fixIcon);
    engine::Tween turn = engine::Tween::LocalRotate(_fixIcon, {0, -25, 0}, 0.5f)
                             .SetRelative()
                             .SetEase(engine::Ease::InSine)
                             .SetLoops(2, engine::LoopType::Yoyo);
    // One round lasts 2 s: a 1 s rest, 0.5 s turning by -25 degrees and 0.5 s back. The sequence
    // is given the icon as its target so that KillTarget can find it.
    engine::Tween::NewSequence().AppendInterval(1.0f).Append(turn).SetLoops(-1).SetTarget(_fixIcon);
}

void GateView::RestoreWhole() {
    for (std::size_t i = 0; i < _gateParts.size(); ++i) {
        engine::Transform* part = _gateParts[i];
        if (!part) continue;
        // A fall or a return still in motion would go on moving the piece after its pose is set.
        engine::Tween::KillTarget(part);
        if (_partsParent) part->Owner()->SetParent(_partsParent->Owner(), false);
        part->SetLocalPosition(_gateStartPoses[i]);
        part->SetLocalRotation(_gateStartRotations[i]);
    }
    for (engine::Transform* leaf : {_doorLeft, _doorRight}) {
        if (!leaf) continue;
        engine::Tween::KillTarget(leaf);
        leaf->SetLocalEulerAngles({0, 0, 0});
    }
}

void GateView::InitHealth() {
    const float max = MaxHealth();
    // The bar is spawned once and reused by later set-ups, until ReleaseLevelObjects gives it
    // back. It stays hidden until the first hit.
    if (_ui && !_healthBar) {
        _healthBar = _ui->SpawnHealthBar(GetTransform().Position() + _healthBarOffset);
        if (_healthBar) _healthBar->SetLocalRotation({0, 0, 0});
    }
    _alive = true;
    _healthValue = max;
    if (_healthBar) {
        _healthBar->SetTarget(max);
        _healthBar->SetValue(max);
        _healthBar->Change(0);
        _healthBar->Deactivate();
    }
}

void GateView::TakeDamage(const DamageData& damage) {
    if (!_checkAttackerProgress) return;  // not set up: inert
    // Each hit starts the pause over: with hits at 0 s and 1.5 s, CheckAttacker first runs at 3.5
    // s, and until then RepairUpdate mends nothing.
    _checkAttackerProgress->Reset();
    _checkAttackerProgress->Play();
    if (!_attacked) {
        if (_healthBar) _healthBar->Activate();
        _attacked = true;
    }
    // A broken gate loses no more health; a hit on it only turns the nearby enemies to the player.
    if (!_alive) {
        Agressive();
        return;
    }
    // With every piece down the hit has no effect on health, even if the gate is standing again,
    // until Reattach has brought a piece back.
    if (_gatePartNumber >= PartCount()) return;

    // A hit takes what is left at the most: below zero the repair would first have to
    // mend health that is not there.
    const float amount = std::min(static_cast<float>(damage.Amount()), _healthValue);
    _healthValue -= amount;
    OnStruck.Raise(this);
    if (_healthBar) _healthBar->Change(-amount);
    if (_fx && _gatePartNumber < PartCount() && _gateParts[_gatePartNumber]) {
        const float a = engine::Random::Look().Range(0.0f, 6.2831853f);
        // The square root spreads the hits evenly over a disc of radius 1 around the piece. A draw
        // of 0.25 gives r = 0.5, so a quarter of the hits fall in the inner half of the radius,
        // which is a quarter of the area.
        const float r = std::sqrt(engine::Random::Look().Range(0.0f, 1.0f));
        engine::Vec3 at = _gateParts[_gatePartNumber]->Position() + engine::Vec3{r * std::cos(a), r * std::sin(a), 0};
        _fx->PlayFx(FXType::EnemyHit, 0.5f, at, {0, 0, 0});
    }

    const float max = MaxHealth();
    // A light hit may leave at least 99% of the health, and CheckWhole then still counts the gate
    // as whole and lets the mechanic go.
    if (_healthValue > 0.7f * max) {
        CheckWhole();
        return;
    }
    // The flag makes the call for a mechanic go out once for a spell of damage; CheckWhole clears
    // it when the gate is mended.
    if (_healthValue < 0.7f * max && !_needMechanic) {
        _needMechanic = true;
        OnNeedCome.Raise(this);
    }
    // The steps fall through, so one heavy hit can drop several pieces. With a maximum of 200 the
    // limits are 140, 90 and 30: a hit from 200 down to 80 drops piece 0 (Normal, count 1) and
    // piece 1 (Broked, count 2), then stops because 80 is above 30.
    if (_gatePartNumber <= 0) DropGatePart(GateCrushState::Normal, 1);
    if (_healthValue > 0.45f * max) return;
    if (_gatePartNumber <= 1) DropGatePart(GateCrushState::Broked, 2);
    if (_healthValue > 0.15f * max) return;
    if (_gatePartNumber <= 2) DropGatePart(GateCrushState::Empty, 3);
    if (_healthValue > 0 || !_alive) return;
    DropGatePart(GateCrushState::Good, 4);
    // This has to come before _canOpenDoors is cleared, since OpenDoors does nothing without it.
    // Afterwards CloseDoor is held back as well, so starting a repair does not shut a broken gate;
    // Heal lifts that at 15% of the health.
    OpenDoors();
    _alive = false;
    _canOpenDoors = false;
    if (_gateOpener) _gateOpener->canOpenDoors = false;
    OnBroken.Raise(this);
}

// The count of pieces down is also the index of the next one to fall, so the piece is taken before
// the count moves to next. A stage equal to the current one changes nothing, the count included.
void GateView::DropGatePart(GateCrushState state, int next) {
    if (state == _gateCrushState) return;
    if (_gatePartNumber < PartCount()) {
        if (engine::Transform* part = _gateParts[_gatePartNumber]) {
            engine::GameObject* gateParent = Owner()->GetTransform().Parent() ? Owner()->GetTransform().Parent()->Owner() : nullptr;
            part->Owner()->SetParent(gateParent, true);
            // No gravity in the physics: the piece is thrown back off the gate and lies flat.
            engine::Tween::KillTarget(part);
            // The target lies 1.2 units behind the piece and just above zero height, whatever
            // height the piece fell from.
            engine::Vec3 to = part->Position() - part->Forward() * 1.2f;
            to.y = 0.1f;
            engine::Tween::Jump(part, to, 0.6f, 1, 0.5f).SetTarget(part);
            engine::Tween::Rotate(part, part->EulerAngles() + engine::Vec3{-90, 0, 0}, 0.5f).SetTarget(part);
        }
    }
    _gateCrushState = state;
    _gatePartNumber = next;
}

// Pieces return in the reverse order of their fall, by time and not by health. With 3 down, piece
// 2 glides to its kept pose and the count becomes 2; with none down nothing happens.
void GateView::Reattach() {
    if (_gatePartNumber <= 0) return;
    const int i = _gatePartNumber - 1;
    if (i < PartCount() && _gateParts[i] && _partsParent) {
        engine::Transform* part = _gateParts[i];
        // A piece may still be falling from the last hit, and that motion would fight the return.
        engine::Tween::KillTarget(part);
        part->Owner()->SetParent(_partsParent->Owner(), true);
        engine::Tween::LocalMove(part, _gateStartPoses[i], 0.3f).SetEase(engine::Ease::Linear).SetTarget(part);
        engine::Tween::LocalRotateQuaternion(part, _gateStartRotations[i], 0.3f).SetEase(engine::Ease::Linear).SetTarget(part);
    }
    _gatePartNumber = i;
}

// Whole means 99% of the maximum, so a rounding remainder cannot hold a mechanic at the gate.
void GateView::CheckWhole() {
    if (_healthValue < 0.99f * MaxHealth()) return;
    _needMechanic = false;
    if (AIMechanic* mechanic = _currentMechanic) {
        // Cleared before the call, so that anything JobeDone sets off already finds the gate
        // without a mechanic.
        _currentMechanic = nullptr;
        mechanic->JobeDone();
    }
}

void GateView::RepairUpdate() {
    if (_attacked) return;
    if (_healthValue < MaxHealth()) {
        Heal();
        CheckWhole();
        return;
    }
    // At full health this runs on every update while the repair timer plays, so a mechanic who
    // comes to a gate that is already whole is let go as well.
    CheckWhole();
    if (_flags && _flags->Has(GameFlag::GateTutorStarted) && _eventProvider)
        _eventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::GateRepair);
    if (_healthBar) _healthBar->Deactivate();
}

void GateView::Heal() {
    // The last step mends what is missing at the most.
    const float max = MaxHealth();
    // With 0.3 missing and a frame's share of 1, the step is 0.3 and the health ends at the
    // maximum.
    const float step = std::min(HealPerSecond * engine::Time::DeltaTime(), max - _healthValue);
    _healthValue += step;
    if (_healthBar) _healthBar->Change(step);
    OnHealed.Raise(this);
    // The bands mirror the limits in TakeDamage and set only the stage; the pieces are Reattach's
    // work. With a maximum of 200, health of 100 gives Normal, 150 gives Good, and 190 hides the
    // repair hint.
    if (_healthValue >= 0.95f * max) {
        ShowRepairHint(false);
    } else if (_healthValue >= 0.7f * max) {
        _gateCrushState = GateCrushState::Good;
    } else if (_healthValue >= 0.45f * max) {
        _gateCrushState = GateCrushState::Normal;
    } else if (_healthValue >= 0.15f * max) {
        _gateCrushState = GateCrushState::Broked;
        if (!_alive) {
            // Standing again: the door shuts, or the enemies would walk through a whole gate.
            _alive = true;
            // Must be set before CloseDoor, which does nothing while it is false.
            _canOpenDoors = true;
            if (_gateOpener) _gateOpener->canOpenDoors = true;
            CloseDoor();
        }
    }
}

// The timer loops on after the first hit, so this repeats and shows the hint again for as long as
// the health is under 95%, the same limit at which Heal hides it.
void GateView::CheckAttacker() {
    _attacked = false;
    if (_healthValue < 0.95f * MaxHealth()) ShowRepairHint(true);
}

bool GateView::RepairHintShown() const { return _fixIcon && _fixIcon->Owner()->ActiveSelf(); }

void GateView::ShowRepairHint(bool show) {
    if (_outline) _outline->Owner()->SetActive(show);
    if (_fixIcon) _fixIcon->Owner()->SetActive(show);
}

void GateView::OnZoneEnter(engine::Collider& other) {
    // The flag is shared with OnCame: while someone is already at the gate, the player's arrival
    // does not start the timer again.
    if (other.Layer() != PlayerLayer || _isSomeoneComes || !_repairProgress) return;
    _isSomeoneComes = true;
    _repairProgress->Play();
}

void GateView::OnZoneExit(engine::Collider& other) {
    if (other.Layer() != PlayerLayer || !_isSomeoneComes || !_repairProgress) return;
    _isSomeoneComes = false;
    _repairProgress->Pause();
}

// Playing the timer here does what the player's arrival does, the shutting of the door included.
// The mechanic is remembered so that CheckWhole can tell it when the work is over.
void GateView::OnCame(AIMechanic* mechanic) {
    _currentMechanic = mechanic;
    _isSomeoneComes = true;
    if (_repairProgress) _repairProgress->Play();
}

void GateView::OnJobDone() {
    if (_repairProgress) _repairProgress->Pause();
    _isSomeoneComes = false;
    _currentMechanic = nullptr;
}

void GateView::OpenDoors() {
    if (_canOpenDoors) SetDoor(true);
}

void GateView::CloseDoor() {
    // Never on the player standing in the doorway. The repair zone lies clear of the
    // doorway's zone, so the player's own repair always shuts it.
    if (_canOpenDoors && !(_gateOpener && _gateOpener->PlayerInside())) SetDoor(false);
}

void GateView::Tick(float) {
    // The opener can move without SetDoor being asked, so the passage is brought in line here.
    // Comparing first leaves the navigation grid alone while nothing has changed.
    if (_gateOpener && _gateOpener->IsOpen() != _doorOpen) SetPassage(_gateOpener->IsOpen());
}

// Collider and obstacle must change together, or the player and the walkers would disagree on
// whether the doorway is free.
void GateView::SetPassage(bool open) {
    _doorOpen = open;
    if (_doorCollider) _doorCollider->SetEnabled(!open);
    if (_nav && _obstacle) _nav->Grid().SetObstacleEnabled(_obstacle, !open);
}

void GateView::SetDoor(bool open) {
    if (_gateOpener) {
        if (open)
            _gateOpener->OpenDoors(GetTransform());
        else
            _gateOpener->CloseDoor();
        // The passage takes the state the opener reports, which need not be the one asked for.
        SetPassage(_gateOpener->IsOpen());
        return;
    }
    if (_doorOpen == open) return;
    // The way is free or blocked at once, while the leaves take 0.6 s to swing: the left one to
    // -100 degrees, the right one to 100.
    SetPassage(open);
    // The leaves swing inwards, away from the enemies' side.
    const float angle = open ? DoorOpenAngle : 0.0f;
    if (_doorLeft) engine::Tween::LocalRotate(_doorLeft, {0, -angle, 0}, DoorSwing).SetTarget(_doorLeft);
    if (_doorRight) engine::Tween::LocalRotate(_doorRight, {0, angle, 0}, DoorSwing).SetTarget(_doorRight);
}

void GateView::OnExitFromBase() { Agressive(); }

void GateView::OnEnterBase() { Degresive(); }

void GateView::AddEnemie(AIEnemyBase* enemy) {
    if (!enemy) return;
    _nearestEnemies.push_back(enemy);
    // Kept at the same index as the enemy, so RemoveEnemie can erase both together. The death
    // handler takes the enemy off the list before its pointer can go stale.
    _enemyDeaths.push_back(enemy->OnDie.Subscribe([this](IAttackTarget* dead) { RemoveEnemie(dead); }));
}

void GateView::RemoveEnemie(IAttackTarget* enemy) {
    for (std::size_t i = 0; i < _nearestEnemies.size(); ++i)
        if (static_cast<IAttackTarget*>(_nearestEnemies[i]) == enemy) {
            _enemyDeaths[i].Reset();
            _nearestEnemies.erase(_nearestEnemies.begin() + static_cast<std::ptrdiff_t>(i));
            _enemyDeaths.erase(_enemyDeaths.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void GateView::ForgetEnemies() {
    _enemyDeaths.clear();
    _nearestEnemies.clear();
}

// Steering may run a death, which edits the list: walk a copy.
void GateView::Agressive() {
    const std::vector<AIEnemyBase*> enemies = _nearestEnemies;
    for (AIEnemyBase* e : enemies) e->StartAttack(game::TargetType::Player);
}

void GateView::Degresive() {
    // A gate with no health left is no target, so the enemies stay on the player when he comes
    // back in.
    if (_healthValue <= 0) return;
    const std::vector<AIEnemyBase*> enemies = _nearestEnemies;
    for (AIEnemyBase* e : enemies) e->StartAttack(game::TargetType::Gate);
}

// The handles are emptied as well as released: with no timers TakeDamage and the repair zone do
// nothing, and the next InitHealth spawns a new bar. The kept piece poses stay, which is how the
// next SetConfig knows to restore the gate.
void GateView::ReleaseLevelObjects() {
    ForgetEnemies();
    if (_params) _params->RemoveParams(this);
    if (_progresses) {
        if (_checkAttackerProgress) _progresses->RemoveProgress(_checkAttackerProgress);
        if (_repairProgress) _progresses->RemoveProgress(_repairProgress);
    }
    _checkAttackerProgress = _repairProgress = nullptr;
    if (_ui && _healthBar) _ui->RemoveHealthBar(_healthBar);
    _healthBar = nullptr;
    if (_nav && _obstacle) _nav->Grid().RemoveObstacle(_obstacle);
    _obstacle = 0;
    if (_fixIcon) engine::Tween::KillTarget(_fixIcon);
}

void GateView::TearDown() {
    // Also runs when the whole scene goes, after the systems may have: nothing here calls
    // into them.
    _subscriptions.clear();
    ForgetEnemies();
    BasePointView::TearDown();
}

nlohmann::json GateView::Dump() const {
    return {{"id", ID()},
            {"health", Health()},
            {"stage", GateCrushStateName(CrushState())},
            {"alive", Alive()},
            {"pieces_down", PartsDown()},
            {"door_open", IsDoorOpen()},
            {"repair_hint", RepairHintShown()}};
}

}  // namespace game
