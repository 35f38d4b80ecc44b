/*
 * Runs the player character: movement, carried items, health, death and respawn. Construct looks
 * up the systems and subscribes to level loading; OnLoaded then rebuilds parameters, health bar
 * and subscriptions and freezes the player until PlayerLanding, which Tick calls when nothing
 * carries the player in. From then on PlayerInputSystem drives MoveUnit, item transfers adjust the
 * count shown beside the player, and TakeDamage lowers health until it schedules OnDieInvoke,
 * whose OnDie event leads to PlayerRespawn. LeaveLevel drops the per-level subscriptions and a
 * pending respawn, so OnLoaded can run again for the next level.
 */
#include "game/units/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Container.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/base/AnimationEventsSender.h"
#include "game/core/AppEventProvider.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/fx/FxFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/ui/CapacityUI.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/GameWindow.h"
#include "game/ui/HealthBarView.h"
#include "game/ui/UIFactory.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/PlayerInputSystem.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// The hop of a landing: height, hops, seconds.
constexpr float LandingJumpPower = 0.5f;
constexpr int LandingJumps = 1;
constexpr float LandingTime = 0.5f;
// Directions longer than this are scaled down (input arrives normalised; others may push).
constexpr float MaxDirectionLength = 2.0f;
// Compared with the length of _currentSpeed, which is a direction and not yet multiplied by the
// player's speed.
constexpr float MinFacingSpeed = 0.01f;
constexpr float StopShootingTurnTime = 0.1f;
// Seconds the death and respawn effects play.
constexpr float DieFxTime = 1.0f;
constexpr float RespawnFxTime = 3.0f;

// Tells SetState whether entering a state cancels the running walk blend. The four states listed
// leave it alone, so shooting can start or stop while the player is still easing into or out of a
// walk.
bool WritesSpeed(UnitState s) {
    switch (s) {
        case UnitState::MovingToCell:
        case UnitState::StartShooting:
        case UnitState::StopShooting:
        case UnitState::Die: return false;
        default: return true;
    }
}
}  // namespace

void PlayerView::Construct(engine::Container& c) {
    BaseUnitView::Construct(c);
    _container = &c;
    _levels = c.Resolve<LevelSystem>();
    _playerInputSystem = c.Resolve<PlayerInputSystem>();
    _appEventProvider = c.Resolve<AppEventProvider>();
    _fxFactory = c.Resolve<FxFactory>();
    _windows = c.Resolve<WindowsSystem>();
    if (_levels) {
        // These two subscriptions last across levels; LeaveLevel resets only the ones OnLoaded
        // makes.
        _levelLoaded = _levels->OnLoadedLevel.Subscribe([this] { OnLoaded(); });
        _levelDestroyed = _levels->OnDestroyLevel.Subscribe([this] {
            DropHealthBar();
            LeaveLevel();
        });
    }
    if (auto* sender = Owner()->GetComponentInChildren<AnimationEventsSender>(true)) sender->AssignListener(this);
    _rigidbody = Owner()->GetComponentInChildren<engine::Rigidbody>(true);
    SetAnimator(Owner()->GetComponentInChildren<engine::Animator>(true));
    _currentStorageType = _storageType;
    _transform = &GetTransform();
    // Tick compares the current parent with this one to tell whether something is carrying the
    // player.
    _homeParent = Owner()->Parent();
}

void PlayerView::Init() { BaseUnitView::Init(); }

// Prepares the player for a freshly loaded level. The order matters: parameters are created, then
// cached by FillParam, and only then read by the capacity counter and InitializeHealth. The player
// ends up frozen and waiting for a landing.
void PlayerView::OnLoaded() {
    if (_container) _collectableItemsFactory = _container->Resolve<CollectableItemsFactory>();
    if (_collectableItemsFactory) {
        _transferStart = _collectableItemsFactory->OnStartTransactionFromTo.Subscribe(
            [this](CollectableItem* i, IStorage* from, IStorage* to) { OnTransferStart(i, from, to); });
        _transferEnd = _collectableItemsFactory->OnEndTransactionFromTo.Subscribe(
            [this](CollectableItem* i, IStorage* from, IStorage* to) { OnTransferEnd(i, from, to); });
    }
    // Items never outlive a level, so neither does their count.
    _itemCount = 0;
    CreateParameters();
    FillParam();
    ApplyAllParamValue();
    FreezeMoving();
    const float yaw = Balance() ? Balance()->DefaultBalance().YRotation : 0.0f;
    // MoveUnit turns stick directions by this rotation, so pushing up moves the player along the
    // camera's yaw and not along the world's z axis.
    SetCameraRotation(engine::math::Euler(0.0f, yaw, 0.0f));
    DropHealthBar();
    if (GetUIFactory()) _healthBar = GetUIFactory()->SpawnHealthBar(GetTransform().Position() + _healthBarOffset);
    if (GetUIFactory() && !_capacityUI.Get()) _capacityUI = GetUIFactory()->SpawnCapacityUI();
    UpdateCapacity();
    InitializeHealth();
    // Assigned anew on each load because LeaveLevel resets it; without it a death would never
    // reach PlayerRespawn.
    _respawnOnDie = OnDie.Subscribe([this](IAttackTarget* target) { PlayerRespawn(target); });
    if (auto* fade = _windows ? _windows->GetWindow<FadeWindow>() : nullptr) fade->OpenSecondPhaseFade();
    _collectedAsistant.clear();
    _awaitingCarrier = true;
}

void PlayerView::DropHealthBar() {
    // A bar per level load would pile up: the level's bar goes back with the level.
    if (HealthBarView* bar = _healthBar.Get())
        if (GetUIFactory()) GetUIFactory()->RemoveHealthBar(bar);
    _healthBar.Reset();
}

void PlayerView::OnDestroy() { LeaveLevel(); }

void PlayerView::LeaveLevel() {
    // Also runs when the whole scene goes, after the systems may have: nothing here calls
    // into them.
    _transferStart.Reset();
    _transferEnd.Reset();
    _respawnOnDie.Reset();
    // Cancels a respawn still waiting out its delay, so a death at the end of one level does not
    // respawn the player in the next.
    InvokeSystem::CancelInvoke(static_cast<const IInvoke*>(this), true);
}

void PlayerView::Tick(float) {
    // While a carrier is the parent, this waits. It lands the player once the parent is the
    // original one again, unless PlayerLanding was called before and cleared the flag.
    if (_awaitingCarrier && Owner()->Parent() == _homeParent) {
        // Nothing carries the player in: it lands where the level wants it.
        SetPosition(SpawnPoint());
        PlayerLanding();
    }
    if (HealthBarView* bar = _healthBar.Get()) bar->SetPosition(GetTransform().Position() + _healthBarOffset);
    if (CapacityUI* counter = _capacityUI.Get()) counter->SetPosition(GetTransform().Position() + _capacityOffset);
    Rotate();
}

// Kills the walk blend on a real change into a state that WritesSpeed accepts, so the blend does
// not go on writing the move speed under the new state. Setting the same state again leaves the
// blend running.
void PlayerView::SetState(UnitState state, float value) {
    if (state != State() && WritesSpeed(state)) _moveBlend.Kill();
    BaseUnitView::SetState(state, value);
}

// ---- Movement ----

void PlayerView::MoveUnit(Vec2 direction) {
    // The squared length is tested, so 1e-10 means a length below 0.00001, the same limit
    // PlayerInputSystem uses for a centred stick. Returning here leaves _currentSpeed untouched,
    // which is why a standing player keeps its last facing.
    if (glm::dot(direction, direction) < 1e-10f) {
        // _lastMoveValue holds the blend's goal, 0 or 1. Checking it starts a blend once per
        // change instead of restarting it on every frame's call.
        if (_lastMoveValue != 0.0f) {
            _lastMoveValue = 0.0f;
            _moveBlend.Kill();
            _moveBlend = SmoothSetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f, MoveBlendTime);
        }
        if (_rigidbody) _rigidbody->SetVelocity(Vec3(0.0f));
        return;
    }
    const float length = glm::length(direction);
    // A push of (3, 4) has length 5 and becomes (1.2, 1.6), length 2. Shorter ones keep their
    // length, so a push of 1.5 moves the player one and a half times as fast as normalised input.
    if (length > MaxDirectionLength) direction *= MaxDirectionLength / length;
    _directionClamped = direction;
    direction = glm::clamp(direction, Vec2(-MaxDirectionLength), Vec2(MaxDirectionLength));
    _currentSpeed = CameraRotation() * Vec3(direction.x, 0.0f, direction.y);
    // Scaled by the walk blend, so the player accelerates from standstill with the blend.
    const float speed = (_playerSpeed ? _playerSpeed->Value : 0.0f) * GetAnimatorFloat(AnimationFloat::MoveSpeed);
    // With a player speed of 4, a blend of 0.5 and a direction of length 1 the velocity is 2. The
    // vertical part is set to zero on each call.
    if (_rigidbody) _rigidbody->SetVelocity(Vec3(_currentSpeed.x * speed, 0.0f, _currentSpeed.z * speed));
    if (_lastMoveValue != 1.0f) {
        _lastMoveValue = 1.0f;
        _moveBlend.Kill();
        _moveBlend = SmoothSetAnimatorFloat(AnimationFloat::MoveSpeed, 1.0f, MoveBlendTime);
    }
}

// PlayerInputSystem::InputOff calls this, so switching input off also sets the state to Idle.
void PlayerView::Stop() {
    MoveUnit(Vec2(0.0f));
    SetState(UnitState::Idle);
}

// InputOff comes first because it ends in Stop, which sets Idle; the Waiting state set last would
// otherwise be overwritten. PlayerLanding reverses all of this.
void PlayerView::FreezeMoving() {
    if (_playerInputSystem) _playerInputSystem->InputOff();
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    if (_trail) _trail->SetActive(false);
    SetState(UnitState::Waiting);
}

void PlayerView::PlayerLanding() {
    // Cleared first, so Tick does not land the player a second time.
    _awaitingCarrier = false;
    if (_trail) _trail->SetActive(true);
    // When Tick has just placed the player on the spawn point, start and end are the same and the
    // jump is a hop on the spot.
    engine::Tween::Jump(GetTransform(), SpawnPoint(), LandingJumpPower, LandingJumps, LandingTime)
        .SetEase(engine::Ease::Linear);
    SetState(UnitState::Idle);
    if (_playerInputSystem) _playerInputSystem->InputOn();
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
}

void PlayerView::SetPosition(const Vec3& position) { GetTransform().SetPosition(position); }

void PlayerView::Hide() { Owner()->SetActive(false); }

void PlayerView::Show() { Owner()->SetActive(true); }

void PlayerView::Rotate() {
    // Below the limit there is no usable direction, so the rotation stays as it is.
    if (glm::length(_currentSpeed) <= MinFacingSpeed) return;
    _rotation = Vec3(0.0f, engine::math::YawOf(_currentSpeed), 0.0f);
    GetTransform().SetRotation(engine::math::Euler(_rotation));
}

Vec3 PlayerView::SpawnPoint() const {
    LevelView* level = _levels ? _levels->CurrentLevel() : nullptr;
    engine::Transform* spawn = level ? level->PlayerSpawnPoint() : nullptr;
    // With no level or no spawn point the player's own position is used, so landing and respawn
    // happen where it stands.
    return spawn ? spawn->Position() : GetTransform().Position();
}

// ---- Parameters ----

GameParam* PlayerView::OwnParam(GameParamType type) const { return Params() ? Params()->GetParam(this, type) : nullptr; }

// Caches the parameter pointers that movement, health and capacity read later. Each may be null,
// and the readers fall back to zero. The damage data is a snapshot of the value at this moment,
// with the fraction cut off.
void PlayerView::FillParam() {
    _itemCapacity = OwnParam(GameParamType::ItemCapacity);
    _playerSpeed = OwnParam(GameParamType::PlayerSpeed);
    _playerHealth = OwnParam(GameParamType::Health);
    _playerDamage = OwnParam(GameParamType::Damage);
    _playerAttackSpeed = OwnParam(GameParamType::AttackSpeed);
    _damageData = DamageData(_playerDamage ? static_cast<int>(_playerDamage->Value) : 0, false);
}

void PlayerView::ApplyAllParamValue() {
    for (GameParamType t : {GameParamType::Health, GameParamType::ItemCapacity, GameParamType::CollectRange,
                            GameParamType::PlayerSpeed, GameParamType::Damage})
        ApplyNewParamValue(t);
}

void PlayerView::ChangeParamValue(GameParamType type, float value) {
    GameParam* p = OwnParam(type);
    if (!p) return;
    p->SetValue(value, true);
    ApplyNewParamValue(type);
}

void PlayerView::ApplyNewParamValue(GameParamType type) {
    GameParam* p = OwnParam(type);
    if (!p) return;
    switch (type) {
        case GameParamType::CollectRange:
            if (_collectCollider) _collectCollider->SetRadius(p->Value);
            break;
        case GameParamType::ItemCapacity: _capacity = p->Value; break;
        case GameParamType::PlayerSpeed: _playerSpeed = p; break;
        // Sets current health to the full parameter value, so changing it also heals: with 40
        // left, a change to 120 gives 120.
        case GameParamType::Health: _health = static_cast<int>(p->Value); break;
        default: break;
    }
}

// ---- Items ----

bool PlayerView::ItemIsFull() const {
    if (!_collectableItemsFactory) return false;
    // Counts what the factory holds for the player, not _itemCount. With a capacity of 5, four
    // goods leave room and five are full.
    const int carried = _collectableItemsFactory->CountParentGoods(this);
    // Without a capacity the player carries nothing.
    return carried >= (_itemCapacity ? _itemCapacity->Value : 0.0f);
}

void PlayerView::PlayGetMoneyParticle() {
    if (_getMoneyParticle) _getMoneyParticle->Play();
}

void PlayerView::OnTransferStart(CollectableItem* item, IStorage* from, IStorage*) {
    // Money is not counted. The casts matter because the events carry IStorage pointers, which
    // must be compared with the IStorage part of this object.
    if (!item || item->IsMoney() || from != static_cast<IStorage*>(this)) return;
    // A leaving item is taken off when its transfer starts, while an arriving one is added in
    // OnTransferEnd, so items in flight are in neither direction part of the count.
    --_itemCount;
    UpdateCapacity();
}

void PlayerView::UpdateCapacity() {
    CapacityUI* counter = _capacityUI.Get();
    if (!counter) return;
    // The count follows transfer events and can drop below zero if an item leaves that was never
    // counted in; the label shows zero then, and is hidden.
    const int carried = std::max(_itemCount, 0);
    counter->Owner()->SetActive(carried > 0);
    counter->SetValue(static_cast<float>(carried), _itemCapacity ? _itemCapacity->Value : 0.0f);
    // Tick also does this, but a counter just switched on should already be in place this frame.
    counter->SetPosition(GetTransform().Position() + _capacityOffset);
}

// Removes the goods and leaves money alone. No transfer runs for removed items, so the count is
// reset by hand.
void PlayerView::DropCarriedItems() {
    if (!_collectableItemsFactory) return;
    for (CollectableItem* item : _collectableItemsFactory->GetParentItems(this))
        if (!item->IsMoney()) {
            _collectableItemsFactory->RemoveItem(item);
            _collectableItemsFactory->OnDespawnedItem.Raise(item);
        }
    _itemCount = 0;
    UpdateCapacity();
}

void PlayerView::OnTransferEnd(CollectableItem* item, IStorage*, IStorage* to) {
    if (!item || item->IsMoney() || to != static_cast<IStorage*>(this)) return;
    // Fires only on the step that reaches FullCount exactly, not for items beyond it, and again if
    // the count drops below and climbs back. The capacity parameter plays no part.
    if (++_itemCount == FullCount) {
        if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::PlayerIsFull);
        PlayerIsFullEvent.Raise();
    }
    UpdateCapacity();
}

// ---- Shooting ----

void PlayerView::StartShooting() {
    if (!_alive) return;
    if (HealthBarView* bar = _healthBar.Get()) {
        // The health left becomes both target and value: a player with 60 of 100 starts shooting
        // with a full bar of 60.
        bar->SetTarget(static_cast<float>(_health));
        bar->SetValue(static_cast<float>(_health));
        bar->UpdateProgress(1.0f);
    }
    _isPlayerStartShooting = true;
    SetState(UnitState::StartShooting);
}

void PlayerView::StopShooting() {
    // Turns the body back in line with its parent, which Rotate keeps facing the walking
    // direction.
    if (_body) engine::Tween::LocalRotate(_body, Vec3(0.0f), StopShootingTurnTime);
    _isPlayerStartShooting = false;
    SetState(UnitState::StopShooting);
}

// ---- Health ----

void PlayerView::InitializeHealth() {
    _alive = true;
    _health = _playerHealth ? static_cast<int>(_playerHealth->Value) : 0;
    if (HealthBarView* bar = _healthBar.Get()) {
        bar->SetTarget(static_cast<float>(_health));
        bar->SetValue(static_cast<float>(_health));
        bar->UpdateProgress(_health > 0 ? 1.0f : 0.0f);
        // Hidden until the first hit, when TakeDamage activates it.
        bar->Deactivate();
    }
}

// Subtracts the damage and starts the death sequence once. From 30 health, two hits of 20 give 10
// and then -10, which kills; a third lowers the number further but returns at the check, so no
// second respawn is scheduled.
void PlayerView::TakeDamage(const DamageData& damageData) {
    HealthBarView* bar = _healthBar.Get();
    if (bar) bar->Activate();
    _health -= damageData.Amount();
    if (bar) bar->Change(static_cast<float>(-damageData.Amount()));
    if (_health > 0 || !_alive) return;
    _alive = false;
    InvokeSystem::StartInvoke(InvokeCallback::Of(this, &PlayerView::OnDieInvoke), RespawnDelay, false, this);
    // Has to precede the Die state, because InputOff stops the player and that sets Idle.
    if (_playerInputSystem) _playerInputSystem->InputOff();
    SetState(UnitState::Die);
    _isPlayerStartShooting = false;
    if (_fxFactory) _fxFactory->PlayFx(FXType::PlayerDie, DieFxTime, GetTransform().Position(), Vec3(0.0f));
    if (auto* fade = _windows ? _windows->GetWindow<FadeWindow>() : nullptr) fade->FadeIn();
    if (auto* hud = _windows ? _windows->GetWindow<GameWindow>() : nullptr) hud->ShowKnockedOut(RespawnDelay);
}

// Runs RespawnDelay after the fatal hit, so OnDie listeners hear of the death only then. The
// follower list is emptied after they have been told.
void PlayerView::OnDieInvoke() {
    OnDie.Raise(this);
    _collectedAsistant.clear();
}

// Brings the player back through the OnDie subscription made in OnLoaded. Health is refilled
// before the move, and the move comes before the effect, which plays at the player's new position.
void PlayerView::PlayerRespawn(IAttackTarget*) {
    SetState(UnitState::Respawn);
    if (_playerInputSystem) _playerInputSystem->InputOn();
    if (_body) _body->SetLocalRotation(engine::math::Identity);
    InitializeHealth();
    // Followers are cleared at death; the carried goods go too, so the stack does not
    // block new pick-ups at the landing spot.
    DropCarriedItems();
    if (auto* hud = _windows ? _windows->GetWindow<GameWindow>() : nullptr) hud->HideKnockedOut();
    SetPosition(SpawnPoint());
    if (_fxFactory) _fxFactory->PlayFx(FXType::PlayerRespawn, RespawnFxTime, GetTransform().Position(), Vec3(0.0f));
    // The hand weapon (a defence component this layer does not know) resets its shooting.
    OnRespawn.Raise(this);
}

engine::Transform* PlayerView::Point() { return &GetTransform(); }

// Reports the player's state as JSON, with goods counted by type and money left out.
nlohmann::json PlayerView::Dump() const {
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };  // millimetres are plenty
    const Vec3 p = GetTransform().Position();
    nlohmann::json d;
    d["pos"] = {round(p.x), round(p.y), round(p.z)};
    d["health"] = _health;
    d["alive"] = _alive;
    auto& items = d["items"] = nlohmann::json::object();
    if (_collectableItemsFactory)
        for (const CollectableItem* i : _collectableItemsFactory->GetParentItems(this))
            if (!i->IsMoney()) {
                auto& n = items[ToString(i->Type())];
                // A type seen for the first time reads as null and becomes 1; later items of that
                // type add one each.
                n = n.is_null() ? 1 : n.get<int>() + 1;
            }
    // The count beside the character, as shown ("" while it carries nothing).
    const CapacityUI* counter = _capacityUI.Get();
    d["stack_label"] = counter && counter->Owner()->ActiveInHierarchy() && counter->Label() ? counter->Label()->GetText() : "";
    return d;
}

// Live state is left out: health, item count and parameters are set anew by OnLoaded.
void PlayerView::DescribeFields(engine::FieldVisitor& f) {
    BaseUnitView::DescribeFields(f);
    f("_collectPoint", _collectPoint);
    f("_body", _body);
    f.Enum("_storageType", _storageType);
    f.Ref("_collectCollider", _collectCollider);
    f.Ref("_getMoneyParticle", _getMoneyParticle);
    f("_collectMoneyPoint", _collectMoneyPoint);
    f("_maxText", _maxText);
    f("_trail", _trail);
    f("_columns", _columns);
    f("_rows", _rows);
    f("_healthBarOffset", _healthBarOffset);
    f("_capacityOffset", _capacityOffset);
}

}  // namespace game
