#pragma once
// The character the user steers: joystick input becomes a physics velocity; it carries a
// stack of items (it is the player's item holder), owns the player's parameters (speed,
// carrying capacity, collect range, health, damage, attack speed), takes damage, dies and
// respawns at the level's spawn point, and keeps the assistants that follow it.
//
// One instance lives in the game scene; the scene root binds it under its interfaces and
// ticks it right after the input system. Each level load freezes it (no input, kinematic
// body) until a carrier drops it with PlayerLanding(); when nothing has taken it (made it
// a child of something else) by its first tick after the load, it lands at the spawn point
// by itself. Until then it waits where the scene puts it, out of reach of the level.
//
//   player.MoveUnit({0, 1});    // away from the camera, accelerating over 0.3 s
//   player.MoveUnit({0, 0});    // stops at once; the walk blends out over 0.3 s
//   player.TakeDamage(hit);     // at 0 health: input off, death, respawn 2 s later
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "game/base/DamageData.h"
#include "game/base/IAnimationEventsListener.h"
#include "game/base/IAttackTarget.h"
#include "game/base/IInvoke.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IPlayerParams.h"
#include "game/items/IPlayerStorage.h"
#include "game/units/BaseUnitView.h"
#include "game/units/IUnitOwner.h"

namespace engine {
class CapsuleCollider;
class Container;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AIAssistant;
class AppEventProvider;
class CollectableItem;
class CollectableItemsFactory;
class FxFactory;
class GameCamera;
class CapacityUI;
class HealthBarView;
class LevelSystem;
class PlayerInputSystem;
class WindowsSystem;

class PlayerView : public BaseUnitView,
                   public IPlayerStorage,
                   public IAnimationEventsListener,
                   public ITickableSystem,
                   public IUnitOwner,
                   public IAttackTarget,
                   public IInvoke,
                   public IPlayerParams {
public:
    // Seconds of the walk blend in and out; the velocity follows it.
    static constexpr float MoveBlendTime = 0.3f;
    // Seconds between dying and respawning.
    static constexpr float RespawnDelay = 2.0f;
    // The carried count that tells the tutorial the player is full.
    static constexpr int FullCount = 3;

    // Raised with the tutorial's PlayerIsFull: the third carried item has landed.
    engine::Event<> PlayerIsFullEvent;

    void Construct(engine::Container& container) override;
    // Parameters of the player's kind (restored ones keep their values).
    void Init() override;
    void OnDestroy() override;
    // Lands the player by itself when no carrier took it after a level load; moves the
    // health bar over the player; turns it to face its last direction.
    void Tick(float deltaTime) override;
    // A state that writes the walk float also ends the walk blend, so the blend cannot
    // overwrite it (a frozen player shows the waiting pose, not a fading walk).
    void SetState(UnitState state, float value = 0.0f) override;

    // ---- Movement ----
    // Zero stops at once; anything else moves along it (length limited to 2), turned by the
    // camera rotation, at PlayerSpeed times the walk blend.
    void MoveUnit(engine::Vec2 direction);
    // State Idle, velocity zero, and the walk blends out, so a stopped player never walks
    // on the spot.
    void Stop();
    // Input off, kinematic body, trail off, state Waiting.
    void FreezeMoving();
    // Trail on, a short hop onto the spawn point, state Idle, input on, dynamic body.
    void PlayerLanding();
    void SetPosition(const engine::Vec3& position);
    void Hide();
    void Show();

    // ---- Parameters ----
    // Sets the player's parameter of that type (with its change event), then applies it.
    // Nothing when the player has no such parameter.
    void ChangeParamValue(GameParamType type, float value) override;
    // CollectRange: collect trigger radius; ItemCapacity: Capacity; PlayerSpeed; Health.
    void ApplyNewParamValue(GameParamType type);
    float Capacity() const { return _capacity; }
    GameParam* PlayerSpeed() const { return _playerSpeed; }
    int Health() const { return _health; }
    const DamageData& Damage() const { return _damageData; }

    // ---- Items ----
    bool ItemIsFull() const override;
    void PlayGetMoneyParticle() override;
    // Carried non-money items, counted from the transfers.
    int ItemCount() const { return _itemCount; }

    // ---- Flags ----
    void SetIsPlayerEnterFlag(bool flag) { _isPlayerEnter = flag; }
    bool IsPlayerEnter() const { return _isPlayerEnter; }
    bool IsPlayerStartShooting() const { return _isPlayerStartShooting; }
    bool IsPlayerOutside() const { return _isPlayerOutside; }
    void SetIsPlayerOutside(bool flag) { _isPlayerOutside = flag; }
    void StartShooting();
    void StopShooting();

    // The player's clips carry no cues it acts on.
    void ExecuteEvent(AnimationEventType) override {}

    // ---- Combat ----
    void TakeDamage(const DamageData& damageData) override;
    // After the death delay: OnDie, then the followers are dropped.
    virtual void OnDieInvoke();
    void PlayerRespawn(IAttackTarget* target);
    bool Alive() const override { return _alive; }
    engine::Transform* Point() override;
    game::TargetType TargetType() const override { return game::TargetType::Player; }
    game::SideType SideType() const override { return game::SideType::Player; }
    game::UnitOwnerType UnitOwnerType() const override { return game::UnitOwnerType::Policeman; }

    // ---- Assistants ----
    void AddAsistant(AIAssistant* assistant) { _collectedAsistant.push_back(assistant); }
    bool CheckAsistans() const { return !_collectedAsistant.empty(); }
    const std::vector<AIAssistant*>& GetAIAssistants() const { return _collectedAsistant; }
    void ClearAssistants() { _collectedAsistant.clear(); }

    // ---- IStorage ----
    ItemStorageType StorageType() const override { return _currentStorageType; }
    void SetStorageType(ItemStorageType type) override { _currentStorageType = type; }
    engine::Transform* Transform() const override { return _transform; }
    void SetTransform(engine::Transform* transform) override { _transform = transform; }
    // Assigning the two containers does nothing: they are the editor's points.
    engine::Transform* ItemsContainer() const override { return _collectPoint; }
    void SetItemsContainer(engine::Transform*) override {}
    engine::Transform* MoneyContainer() const override { return _collectMoneyPoint; }
    void SetMoneyContainer(engine::Transform*) override {}
    int Columns() const override { return _columns; }
    void SetColumns(int columns) override { _columns = columns; }
    int Rows() const override { return _rows; }
    void SetRows(int rows) override { _rows = rows; }

    // For the state dump: pos [x, y, z], health, alive, items (carried goods by kind).
    nlohmann::json Dump() const;

    engine::Rigidbody* Body() const { return _rigidbody; }
    HealthBarView* HealthBar() const { return _healthBar.Get(); }
    engine::CapsuleCollider* CollectCollider() const { return _collectCollider; }

    // _unitType, then _collectPoint, _body, _storageType, _collectCollider,
    // _getMoneyParticle, _collectMoneyPoint, _maxText, _trail, _columns, _rows,
    // _healthBarOffset.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void OnLoaded();
    // Lets go of what the level gave: item transfers heard, the respawn, deferred calls.
    void LeaveLevel();
    void DropHealthBar();
    void FillParam();
    void ApplyAllParamValue();
    void InitializeHealth();
    void Rotate();
    void OnTransferStart(CollectableItem* item, IStorage* from, IStorage* to);
    void OnTransferEnd(CollectableItem* item, IStorage* from, IStorage* to);
    engine::Vec3 SpawnPoint() const;
    GameParam* OwnParam(GameParamType type) const;

    // Editor.
    engine::Transform* _collectPoint = nullptr;
    engine::Transform* _body = nullptr;
    ItemStorageType _storageType = ItemStorageType::Tower;
    engine::CapsuleCollider* _collectCollider = nullptr;
    engine::ParticleSystem* _getMoneyParticle = nullptr;
    engine::Transform* _collectMoneyPoint = nullptr;
    engine::GameObject* _maxText = nullptr;
    engine::GameObject* _trail = nullptr;
    int _columns = 1;
    int _rows = 1;
    engine::Vec3 _healthBarOffset{0.0f, 2.2f, 0.0f};

    // Collaborators.
    engine::Container* _container = nullptr;
    PlayerInputSystem* _playerInputSystem = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    FxFactory* _fxFactory = nullptr;
    WindowsSystem* _windows = nullptr;
    CollectableItemsFactory* _collectableItemsFactory = nullptr;
    LevelSystem* _levels = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::WeakRef<HealthBarView> _healthBar;
    // "4/6" beside the character while it carries goods.
    engine::WeakRef<CapacityUI> _capacityUI;
    engine::Vec3 _capacityOffset{1.0f, 1.3f, -0.6f};  // right of the character, towards the camera: never behind it

    // IStorage.
    ItemStorageType _currentStorageType = ItemStorageType::Tower;
    engine::Transform* _transform = nullptr;

    // Movement.
    engine::Vec2 _directionClamped{0.0f};
    engine::Vec3 _currentSpeed{0.0f};
    engine::Vec3 _rotation{0.0f};
    float _lastMoveValue = 0.0f;
    engine::Tween _moveBlend;

    // Parameters.
    GameParam* _itemCapacity = nullptr;
    GameParam* _playerSpeed = nullptr;
    GameParam* _playerHealth = nullptr;
    GameParam* _playerDamage = nullptr;
    GameParam* _playerAttackSpeed = nullptr;
    DamageData _damageData{0, false};
    float _capacity = 0.0f;
    int _health = 0;
    bool _alive = true;

    int _itemCount = 0;
    void UpdateCapacity();
    void DropCarriedItems();
    bool _isPlayerEnter = false;
    bool _isPlayerStartShooting = false;
    bool _isPlayerOutside = false;
    bool _awaitingCarrier = false;  // frozen by a level load, not landed yet
    engine::GameObject* _homeParent = nullptr;
    std::vector<AIAssistant*> _collectedAsistant;

    engine::ScopedSubscription _levelLoaded, _levelDestroyed, _levelInited;
    engine::ScopedSubscription _transferStart, _transferEnd, _respawnOnDie;
};

}  // namespace game
