/*
 * Runs a weapon station through four looped timers that SetConfig creates. The placing timer moves
 * ammunition in while the player stands in the zone, and the check timer looks for an enemy. A
 * found enemy starts the interval timer, which spends one item per cycle, and that in turn starts
 * the shooting timer, which spawns the bullets. A paused interval or shooting timer is what marks
 * the station as not firing, so both stop themselves when they complete without a target.
 * Ammunition is counted from the storage each time, and the counter, arrow and gauge follow that
 * count.
 */
#include "game/defence/WeaponView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/input/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/base/IAttackTarget.h"
#include "game/core/AppEventProvider.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/SmallBullet.h"
#include "game/defence/WeaponSystem.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/fx/FXType.h"
#include "game/fx/FxFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/CollisionListener.h"
#include "game/points/InteractiveView.h"
#include "game/points/StationPlayer.h"
#include "game/units/AIWorker.h"

namespace game {

namespace {
constexpr float PlaceItemTime = 0.1f;
constexpr float CheckTargetTime = 1.0f;
constexpr int TutorialItemCount = 5;
}  // namespace

void WeaponView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _bullets = c.Resolve<BulletFactory>();
    _items = c.Resolve<CollectableItemsFactory>();
    _fx = c.Resolve<FxFactory>();
    _params = c.Resolve<GameParamFactory>();
    _weapons = c.Resolve<WeaponSystem>();
}

void WeaponView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Enum("_requiredResource", _requiredResource);
    f("_storage", _storage);
    f("_collisionListener", _collisionListener);
    f("_collisionListenerBody", _collisionListenerBody);
    f("_maxItems", _maxItems);
    f("_outline", _outline);
    f("_bulletPoint", _bulletPoint);
    f("_rotateObject", _rotateObject);
    f("_upgradeblePoint", _upgradeblePoint);
    f("_bulletsCountView", _bulletsCountView);
    f("_arrowRed", _arrowRed);
    f.Enum("_viewType", _viewType);
    f("_ammoGauge", _ammoGauge);
}

void WeaponView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    // A second configuration (a restarted level) starts from nothing.
    Unsubscribe();
    SetTarget(nullptr);
    // The timer pointers are cleared together with the timers, because the rest of the class takes
    // a null pointer to mean that the station has no timers.
    if (_progresses) _progresses->RemoveProgresses(this);
    _placeItemProgress = _shootInterval = _shootProgress = _checkTargetProgress = nullptr;

    if (_storage) _storage->RestoreLayout();
    ListenToLoadingZone();

    const PointLevelConfig* entry = Config() ? Config()->FindLevel(_level) : nullptr;
    if (!entry || !_progresses) return;
    // Parameters must exist before the timers and the damage, which read AmmoReduce, AttackSpeed
    // and Damage from them. Damage is cut to a whole number, so 7.8 becomes 7.
    CreateParams(*entry);
    CreateTimers();
    _damage = DamageData(static_cast<int>(_params ? _params->GetParamValue(this, GameParamType::Damage) : 0.0f), false);
    ShowEmpty(StoredCount() == 0);
    PlaceViews();
}

void WeaponView::ListenToLoadingZone() {
    if (!_collisionListener) return;
    // The zone is listened to even when no level entry is found, so both handlers test the placing
    // timer before using it.
    _subscriptions.push_back(_collisionListener->OnEnter.Subscribe([this](engine::Collider& c) {
        if (!station::IsPlayer(c)) return;
        if (_outline) _outline->Play("Increase");
        engine::Haptics::LightImpact();
        if (_placeItemProgress) _placeItemProgress->Play();
    }));
    _subscriptions.push_back(_collisionListener->OnExit.Subscribe([this](engine::Collider& c) {
        if (!station::IsPlayer(c)) return;
        if (_outline) _outline->Play("Decrease");
        if (_placeItemProgress) _placeItemProgress->Pause();
    }));
}

// The placing, interval and shooting timers start paused and wait for the player or an enemy. Only
// the target check runs from the start, and it is what sets off the firing.
void WeaponView::CreateTimers() {
    auto param = [this](GameParamType t) { return _params ? _params->GetParamValue(this, t) : 0.0f; };
    _placeItemProgress = &_progresses->LoopedTimer(this, GameParamType::TakeItemTimer, PlaceItemTime);
    _placeItemProgress->Reset();
    _placeItemProgress->Pause();
    _placeItemProgress->CompletedEvent.Listen([this] { TryPlaceItem(); });

    _shootInterval = &_progresses->LoopedTimer(this, GameParamType::Timer, param(GameParamType::AmmoReduce));
    _shootInterval->Reset();
    _shootInterval->Pause();
    _shootInterval->CompletedEvent.Listen([this] { TryShoot(); });

    _shootProgress = &_progresses->LoopedTimer(this, GameParamType::AttackSpeed, param(GameParamType::AttackSpeed));
    _shootProgress->Reset();
    _shootProgress->Pause();
    _shootProgress->CompletedEvent.Listen([this] { Shoot(); });

    _checkTargetProgress = &_progresses->LoopedTimer(this, GameParamType::None, CheckTargetTime);
    _checkTargetProgress->Reset();
    _checkTargetProgress->CompletedEvent.Listen([this] { CheckAvailableTarget(); });
}

void WeaponView::PlaceViews() {
    if (_bulletsCountView) _bulletsCountView->GetTransform().SetEulerAngles(engine::Vec3(90, 0, 0));
    if (_upgradeblePoint) _upgradeblePoint->SetEulerAngles(engine::Vec3(0.0f));
    if (_arrowRed) _arrowRed->GetTransform().SetEulerAngles(engine::Vec3(0.0f));
    // A mirrored weapon swaps the places of its upgrade pad and its body's zone.
    if (_viewType == ViewType::Mirror && _upgradeblePoint && _collisionListenerBody) {
        // The pad's position is kept in a copy, since the next line overwrites it before the body
        // receives it.
        const engine::Vec3 a = _upgradeblePoint->LocalPosition();
        _upgradeblePoint->SetLocalPosition(_collisionListenerBody->LocalPosition());
        _collisionListenerBody->SetLocalPosition(a);
    }
}

void WeaponView::CreateParams(const PointLevelConfig& entry) {
    if (!_params) return;
    // The old set goes first, so that an upgrade replaces the parameters of the previous level
    // instead of adding to them.
    _params->RemoveParams(this);
    for (const ParamConfig& p : entry.Params) _params->CreateParam(this, p.ParamType, p.BaseValue, false);
}

void WeaponView::UpgradeWeapon(int level) {
    _level = level;
    if (!Config() || level < 0 || level >= static_cast<int>(Config()->Levels.size())) return;
    CreateParams(Config()->Levels[static_cast<std::size_t>(level)]);
    auto param = [this](GameParamType t) { return _params ? _params->GetParamValue(this, t) : 0.0f; };
    // Both are left running: each stops itself at its next completion when idle.
    if (_shootInterval) {
        // The timers keep their objects and listeners and only get a new length. The reset makes
        // the new length count from zero.
        _shootInterval->SetTarget(param(GameParamType::AmmoReduce));
        _shootInterval->Reset();
    }
    if (_shootProgress) {
        _shootProgress->SetTarget(param(GameParamType::AttackSpeed));
        _shootProgress->Reset();
    }
    _damage = DamageData(static_cast<int>(param(GameParamType::Damage)), false);
}

int WeaponView::StoredCount() const {
    return _items && _storage ? _items->GetItemCountFromStorage(_storage, _requiredResource) : 0;
}

bool WeaponView::CanWorkerCome() const { return StoredCount() < _maxItems && Owner()->ActiveInHierarchy(); }

engine::Vec3 WeaponView::GetPosition() const {
    return _collisionListenerBody ? _collisionListenerBody->Position() : GetTransform().Position();
}

void WeaponView::OnWorkerComing(AIWorker& worker) { worker.IsWorkerFree = false; }

void WeaponView::OnWorkerCame(AIWorker& worker) {
    // A worker that arrives again first loses its old entry, so one finished placing cycle does
    // not unload two boxes. The subscription is made before the worker starts, so its first cycle
    // is heard.
    ReleaseWorker(&worker);
    _workers.emplace_back(&worker, worker.OnPlaceItemEnd.Subscribe([this](AIWorker* w) { TryPlaceItemFromWorker(w); }));
    worker.StartPlaceItemsFromWorker();
}

void WeaponView::ReleaseWorker(AIWorker* worker) {
    for (auto it = _workers.begin(); it != _workers.end(); ++it)
        if (it->first == worker) {
            _workers.erase(it);
            return;
        }
}

// Runs once per placing cycle of the worker and moves at most one box. With room for 10 and 9
// stored, this cycle fills the station; if the worker still carries something, the next cycle sees
// 10 and sends it to another weapon.
void WeaponView::TryPlaceItemFromWorker(AIWorker* worker) {
    if (!_items || !_storage) return;
    const int stored = StoredCount();
    if (stored == 0) ShowEmpty(false);
    if (stored >= _maxItems) {
        ReleaseWorker(worker);
        worker->StopPlaceItemsFromWorker();
        worker->MoveToWeapon();
        _isWorkerFree = true;
        return;
    }
    PointStorageView* back = worker->StorageView();
    if (back && _items->GetItemCountFromStorage(back, _requiredResource) > 0) {
        _items->MoveItemsFromTo(back, _storage, _requiredResource, 1, false);
        worker->NotifyBoxPlaced();
        UpdateCounter();
    }
    // A worker that still carries something stays subscribed, and its next cycle comes back here.
    if (worker->CarriedCount() > 0) return;
    ReleaseWorker(worker);
    worker->StopPlaceItemsFromWorker();
    _isWorkerFree = true;
    worker->TryFindConveyor();
}

void WeaponView::TryPlaceItem() {
    if (!_items || !_storage) return;
    const int stored = StoredCount();
    // A full station pauses the loading, and only a new entry into the zone plays the timer again.
    // A player without ammunition does not pause it, so items picked up while standing here are
    // still loaded.
    if (stored >= _maxItems) {
        _placeItemProgress->Pause();
        return;
    }
    if (_items->GetItemCountFromPlayer(_requiredResource) <= 0) return;
    if (stored == 0) ShowEmpty(false);
    // The count was taken before the move, so the event goes out while the sixth item is being
    // placed.
    if (stored == TutorialItemCount && _eventProvider)
        _eventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::PutInWeapon);
    engine::Haptics::LightImpact();
    _items->MoveItemsFromPlayerToPoint(_storage, _requiredResource, 1, false, false);
    UpdateCounter();
}

// Called by the check timer, by the death of the held target and from outside. Losing the target
// does not stop the timers here; TryShoot and Shoot do that at their next completion.
void WeaponView::CheckAvailableTarget() {
    IAttackTarget* target = _weapons ? _weapons->TryGetAvailableTarget(GetTransform().Position(), Reach) : nullptr;
    SetTarget(target);
    if (!target) return;
    Aim(true);
    // A paused interval means the station is idle, so the first item is spent at once instead of
    // after a full interval. Without ammunition TryShoot pauses it again, and each later check
    // retries until some arrives. A station already firing just changes its target.
    if (_shootInterval && _shootInterval->IsPaused()) {
        _shootInterval->Play();
        TryShoot();
    }
}

void WeaponView::SetTarget(IAttackTarget* target) {
    // The old subscription is dropped first, so only the death of the target now held starts a new
    // search.
    _targetDie.Unsubscribe();
    _currentTarget = target;
    if (!target) return;
    _targetDie = target->OnDie.Subscribe([this](IAttackTarget*) {
        _targetDie.Unsubscribe();
        CheckAvailableTarget();
    });
}

void WeaponView::TryShoot() {
    if (!_shootInterval || !_shootProgress) return;
    CollectableItem* item = _items && _storage ? _items->GetLastItemFrom(_storage, _requiredResource) : nullptr;
    // Both ammunition and a target are required before an item is removed, so nothing is spent
    // without an enemy. Pausing both timers returns the station to the idle state that
    // CheckAvailableTarget looks for.
    if (!item || !_currentTarget) {
        _shootInterval->Reset();
        _shootInterval->Pause();
        _shootProgress->Reset();
        _shootProgress->Pause();
        return;
    }
    _items->RemoveItem(item);
    if (StoredCount() == 0) ShowEmpty(true);
    UpdateCounter();
    // Only the first item of a burst fires a bullet directly. Later items find the timer running
    // and leave its rhythm alone. If AmmoReduce is 1 and AttackSpeed 0.25, an item pays for about
    // four bullets.
    if (_shootProgress->IsPaused()) {
        _shootProgress->Play();
        Shoot();
    }
}

void WeaponView::Shoot() {
    if (!_shootProgress) return;
    // Only a missing target stops the fire here; missing ammunition is noticed by TryShoot, so the
    // last item is used for its whole interval.
    if (!_currentTarget) {
        _shootProgress->Reset();
        _shootProgress->Pause();
        return;
    }
    SmallBullet* bullet = _bullets ? _bullets->Spawn(BulletType::Base) : nullptr;
    if (!bullet) return;
    engine::Transform& muzzle = _bulletPoint ? *_bulletPoint : GetTransform();
    const engine::Quat turn = _rotateObject ? _rotateObject->Rotation() : GetTransform().Rotation();
    bullet->GetTransform().SetPositionAndRotation(muzzle.Position(), turn);
    bullet->SetDamageData(_damage);
    bullet->Run(muzzle.Forward(), BulletSpeed);
    if (_fx) _fx->PlayFx(FXType::BulletShoot, 0.2f, muzzle.Position(), muzzle.EulerAngles());
}

void WeaponView::Aim(bool tweened) {
    if (!_rotateObject || !_currentTarget || !_currentTarget->Point()) return;
    const engine::Vec3 d = _currentTarget->Point()->Position() - _rotateObject->Position();
    // An enemy straight above or below gives no heading, so the gun keeps its present one.
    // Otherwise the yaw is measured from +Z towards +X: an offset of x 3, z 3 gives 45 degrees.
    if (d.x == 0.0f && d.z == 0.0f) return;
    // A turn about the vertical axis only.
    const engine::Quat turn = engine::math::Euler(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f);
    // A turn still in progress would go on writing its own rotation over the new one.
    _rotationTween.Kill();
    if (tweened)
        _rotationTween = engine::Tween::RotateQuaternion(_rotateObject, turn, 0.1f);
    else
        _rotateObject->SetRotation(turn);
}

void WeaponView::Tick(float deltaTime) {
    // The short turn started by a target check plays out undisturbed; after it the gun follows the
    // enemy directly on every tick.
    if (_currentTarget && !_rotationTween.IsActive()) Aim(false);
    UpdateGauge(deltaTime);
}

void WeaponView::UpdateGauge(float deltaTime) {
    if (!_ammoGauge) return;
    const int stored = StoredCount();
    // Three items of 10 fill the gauge to 0.3. The test on _maxItems avoids a division by zero,
    // and the clamp covers a storage holding more than the limit.
    _ammoGauge->SetFillAmount(_maxItems > 0 ? std::clamp(static_cast<float>(stored) / _maxItems, 0.0f, 1.0f) : 0.0f);
    const bool low = stored <= LowAmmo;
    // The clock stays at zero while there is enough ammunition, so each blink starts in its lit
    // half. At 2.5 blinks per second a cycle lasts 0.4 s, 0.2 s lit and 0.2 s dim.
    _blinkClock = low ? _blinkClock + deltaTime : 0.0f;
    // Low: red, on and off; an empty gauge blinks its frame so it is still seen.
    const bool on = !low || std::fmod(_blinkClock * BlinksPerSecond, 1.0f) < 0.5f;
    _ammoGauge->SetColor(low ? engine::Vec4(0.95f, 0.2f, 0.15f, on ? 1.0f : 0.25f) : engine::Vec4(0.4f, 0.85f, 0.3f, 1.0f));
    if (engine::Image* frame = _ammoGauge->Owner()->Parent() ? _ammoGauge->Owner()->Parent()->GetComponent<engine::Image>() : nullptr)
        frame->SetColor(low && on ? engine::Vec4(0.6f, 0.05f, 0.05f, 0.8f) : engine::Vec4(0.0f, 0.0f, 0.0f, 0.6f));
}

void WeaponView::UpdateCounter() {
    if (_bulletsCountView) _bulletsCountView->SetText(engine::Format("{0} / {1}", StoredCount(), _maxItems));
}

// The counter and the arrow are opposites: an empty station hides the count and shows the arrow.
// Callers use it when the stock leaves or reaches zero.
void WeaponView::ShowEmpty(bool empty) {
    if (_bulletsCountView) {
        if (empty)
            _bulletsCountView->DeactivateInTween();
        else
            _bulletsCountView->ActivateInTween();
    }
    if (_arrowRed) {
        if (empty)
            _arrowRed->Show(true);
        else
            _arrowRed->Hide();
    }
}

void WeaponView::Unsubscribe() {
    // Covers only the loading zone; the target's subscription belongs to SetTarget and those of
    // the workers to _workers.
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
}

void WeaponView::DumpState(nlohmann::json& entry) const {
    entry["ammo"] = StoredCount();
    entry["max_ammo"] = _maxItems;
    if (_ammoGauge) {
        entry["gauge"] = std::round(_ammoGauge->FillAmount() * 100.0f) / 100.0f;
        // Stays true through both halves of the blink, since it reports the low state and not the
        // current colour.
        entry["gauge_blinking"] = StoredCount() <= LowAmmo;
    }
    entry["has_target"] = _currentTarget != nullptr;
}

// Timer, zone, worker and target callbacks all hold this station's pointer, so they are taken down
// before the base class finishes.
void WeaponView::TearDown() {
    Unsubscribe();
    _workers.clear();
    SetTarget(nullptr);
    _rotationTween.Kill();
    if (_progresses) _progresses->RemoveProgresses(this);
    if (_params) _params->RemoveParams(this);
    _placeItemProgress = _shootInterval = _shootProgress = _checkTargetProgress = nullptr;
    BasePointView::TearDown();
}

}  // namespace game
