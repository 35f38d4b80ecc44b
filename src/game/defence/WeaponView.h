#pragma once
// A weapon station. The player loads it with ammunition items by standing in its zone (one
// item every 0.1 s up to _maxItems); while it holds ammunition and an enemy is in reach it
// turns to the enemy and fires. Each item pays for AmmoReduce seconds of fire, one bullet
// every AttackSpeed seconds; firing stops by itself when the ammunition or the target is
// gone, and nothing is consumed while no enemy is in reach. Targets are looked for every
// second within a squared reach of 200, and again at once when the held target dies.
//
// Level parameters (AmmoReduce, Damage, AttackSpeed) come from the point configuration of
// the station's level; without one the station stays inert.
//
// Its gauge (an optional fill image above the turret) shows the ammunition held against
// the room for it, and blinks red while at most LowAmmo items are left.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/base/DamageData.h"
#include "game/defence/ViewType.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/units/IWorkerPoint.h"

namespace engine {
class ClipPlayer;
class Collider;
class Image;
class Transform;
}  // namespace engine

namespace game {

class BulletFactory;
class CollectableItemsFactory;
class CollisionListener;
class FxFactory;
class GameParamFactory;
class GameProgress;
class IAttackTarget;
class InteractiveView;
class PointStorageView;
class WeaponSystem;

class WeaponView : public BasePointView, public IGameParam, public IGameProgress, public IWorkerPoint {
public:
    // Squared reach of a station.
    static constexpr float Reach = 200.0f;
    static constexpr float BulletSpeed = 30.0f;
    static constexpr int LowAmmo = 2;
    static constexpr float BlinksPerSecond = 2.5f;

    void SetConfig(const BasePointConfig* config) override;
    // Takes the configuration at list index `level`: parameters, timer targets and damage anew.
    void UpgradeWeapon(int level);
    void Tick(float deltaTime) override;
    void TearDown() override;

    // Workers unload here one box every placing cycle of the worker, until the station is
    // full (then to another weapon) or the worker is empty (then back to the line).
    // Room for ammunition and the station is active.
    bool CanWorkerCome() const override;
    engine::Vec3 GetPosition() const override;
    bool IsWorkerFree() const override { return _isWorkerFree; }
    void SetIsWorkerFree(bool free) override { _isWorkerFree = free; }
    void OnWorkerComing(AIWorker& worker) override;
    void OnWorkerCame(AIWorker& worker) override;
    int StoredItems() const override { return StoredCount(); }

    int StoredCount() const;
    int MaxItems() const { return _maxItems; }
    IAttackTarget* CurrentTarget() const { return _currentTarget; }
    const DamageData& Damage() const { return _damage; }
    GameProgress* ShootInterval() const { return _shootInterval; }
    GameProgress* ShootProgress() const { return _shootProgress; }
    GameProgress* PlaceItemProgress() const { return _placeItemProgress; }

    // Runs the target check now (it also runs every second).
    void CheckAvailableTarget();

    // "ammo", "max_ammo", "has_target", and what the gauge shows: "gauge" (its fill) and
    // "gauge_blinking".
    void DumpState(nlohmann::json& entry) const override;

    void Construct(engine::Container& container) override;
    // The base fields and _requiredResource, _storage, _collisionListener,
    // _collisionListenerBody, _maxItems, _outline, _bulletPoint, _rotateObject,
    // _upgradeblePoint, _bulletsCountView, _arrowRed, _viewType, _ammoGauge.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // The steps of a configuration, in their order.
    void ListenToLoadingZone();
    void CreateParams(const PointLevelConfig& entry);
    void CreateTimers();
    // The counter upright, the arrows level, a mirrored weapon's pad and body swapped.
    void PlaceViews();
    void TryPlaceItem();
    void TryPlaceItemFromWorker(AIWorker* worker);
    void ReleaseWorker(AIWorker* worker);
    void TryShoot();
    void Shoot();
    void Aim(bool tweened);
    void SetTarget(IAttackTarget* target);
    void UpdateCounter();
    void UpdateGauge(float deltaTime);
    void ShowEmpty(bool empty);
    void Unsubscribe();

protected:
    BulletFactory* _bullets = nullptr;
    CollectableItemsFactory* _items = nullptr;
    FxFactory* _fx = nullptr;
    GameParamFactory* _params = nullptr;
    WeaponSystem* _weapons = nullptr;

    // Editor values.
    GameParamType _requiredResource = GameParamType::Ammo;
    PointStorageView* _storage = nullptr;
    CollisionListener* _collisionListener = nullptr;
    engine::Transform* _collisionListenerBody = nullptr;
    int _maxItems = 10;
    engine::ClipPlayer* _outline = nullptr;
    engine::Transform* _bulletPoint = nullptr;
    engine::Transform* _rotateObject = nullptr;
    engine::Transform* _upgradeblePoint = nullptr;
    InteractiveView* _bulletsCountView = nullptr;
    InteractiveView* _arrowRed = nullptr;
    ViewType _viewType = ViewType::Single;
    engine::Image* _ammoGauge = nullptr;

private:
    DamageData _damage{0, false};
    IAttackTarget* _currentTarget = nullptr;
    engine::Subscription _targetDie;
    engine::Tween _rotationTween;
    GameProgress* _placeItemProgress = nullptr;
    GameProgress* _shootInterval = nullptr;
    GameProgress* _shootProgress = nullptr;
    GameProgress* _checkTargetProgress = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<std::pair<AIWorker*, engine::ScopedSubscription>> _workers;
    bool _isWorkerFree = true;
    float _blinkClock = 0.0f;
};

// The station component of the level data (kind ShootWeapon).
class BaseWeapon : public WeaponView {};

}  // namespace game
