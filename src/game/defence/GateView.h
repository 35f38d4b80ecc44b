#pragma once
// A gate in the compound's wall: enemies strike it, it sheds one loose piece at 70 %, 45 %,
// 15 % and 0 % of its health and at 0 opens its door (no longer alive, no longer blocking
// the player or the walkers). The player standing in its repair zone (or a mechanic) heals
// it 50 a second, but only once 2 s have passed since the last hit; every 0.5 s of repair
// puts the last fallen piece back and closes the door.
//
//   gate->TakeDamage(DamageData(31, false));   // from full 100: Normal, one piece down
//   gate->OnNeedCome += [](IMechanicPoint* g) { ... send a mechanic to g->GetPosition() ... };
//
// The gate steers the enemies handed to it (AddEnemie, until each dies): after the player
// when the player walks out through the door or a broken gate is struck, back to the gate
// when the player comes in while it stands; any enemy reaching the trigger behind the gate
// goes for the player.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/tween/Tween.h"
#include "game/base/IAttackTarget.h"
#include "game/defence/GateCrushState.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/units/IMechanicPoint.h"

namespace engine {
class Collider;
class GameObject;
class NavWorld;
class Transform;
}  // namespace engine

namespace game {

class AIEnemyBase;
class AIMechanic;
class CollisionListener;
class FxFactory;
class GameFlags;
class GameParamFactory;
class GameProgress;
class HealthBarView;
class OpenGatesPointView;
class UIFactory;

class GateView : public BasePointView, public IAttackTarget, public IGameParam, public IGameProgress, public IMechanicPoint {
public:
    static constexpr int PlayerLayer = 8;
    static constexpr float HealPerSecond = 50.0f;

    // Raised once when health first falls below 70 %; a mechanic may then come.
    engine::Event<IMechanicPoint*> OnNeedCome;
    engine::Event<GateView*> OnStruck;  // a hit landed on the standing gate
    engine::Event<GateView*> OnBroken;  // the last piece fell: the gate is down
    engine::Event<GateView*> OnHealed;  // a frame of repair raised its health

    void SetConfig(const BasePointConfig* config) override;
    // Follows the door: the doorway blocks exactly while it is shut.
    void Tick(float deltaTime) override;
    void TearDown() override;

    // IAttackTarget.
    engine::Transform* Point() override;
    // The repair zone in front of the gate.
    const engine::GameObject* UseZone() const override;
    bool Alive() const override { return _alive; }
    void TakeDamage(const DamageData& damage) override;
    game::TargetType TargetType() const override { return game::TargetType::Gate; }
    game::SideType SideType() const override { return _sideType; }

    float Health() const { return _healthValue; }
    float MaxHealth() const;
    GateCrushState CrushState() const { return _gateCrushState; }
    // Pieces down, 0 to the number of pieces.
    int PartsDown() const { return _gatePartNumber; }
    int PartCount() const { return static_cast<int>(_gateParts.size()); }
    // The loose pieces, in the order they fall.
    const std::vector<engine::Transform*>& Parts() const { return _gateParts; }
    bool IsAttacked() const { return _attacked; }
    bool NeedMechanic() const { return _needMechanic; }
    bool IsDoorOpen() const { return _doorOpen; }
    bool IsRepairing() const { return _isSomeoneComes; }
    // The solid collider that fills the doorway while the door is shut.
    engine::Collider* DoorCollider() const { return _doorCollider; }
    // The repair outline and the spanner show: hurt, and left alone long enough to mend.
    bool RepairHintShown() const;
    // The gate as the state dump lists it.
    nlohmann::json Dump() const;

    // The mechanic's side: it walks to GetPosition() and repairs while it stands there; its
    // job ends when the gate is back at 99 % (or its work time runs out).
    bool CanCome() const override { return !_isSomeoneComes && _needMechanic; }
    void OnComing(AIMechanic* mechanic) override { _currentMechanic = mechanic; }
    void OnCame(AIMechanic* mechanic) override;
    void OnJobDone() override;
    engine::Vec3 GetPosition() const override;
    engine::Event<IMechanicPoint*>& NeedComeEvent() override { return OnNeedCome; }
    AIMechanic* CurrentMechanic() const { return _currentMechanic; }

    // The door: it opens towards the gate's own side; both do nothing while the gate is
    // destroyed and the door is held open.
    void OpenDoors();
    void CloseDoor();
    // The player walked out through the door / came back in.
    void OnExitFromBase();
    void OnEnterBase();
    // An enemy sent to this gate; it leaves the list when it dies.
    void AddEnemie(AIEnemyBase* enemy);
    const std::vector<AIEnemyBase*>& NearestEnemies() const { return _nearestEnemies; }

    void Construct(engine::Container& container) override;
    // BasePointView's, then _gateOpener, _piecesMount, _collisionListener, _enterBaseListener, _exitBaseListener,
    // _gateParts,
    // _doorLeft, _doorRight, _doorCollider, _fixIcon, _outline, _healthBarOffset, _sideType.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // The steps of a configuration, in their order.
    void ListenToZones();
    void ShutDoorway();
    void CreateTimers();
    // The first set-up keeps the pieces' places; a later one puts every piece back.
    void KeepOrRestoreParts();
    void ResetDamageState();
    void StartFixIconTurn();
    // The timers, the health bar and the obstacle go back with the level.
    void ReleaseLevelObjects();
    // Every piece back in place, the door leaves shut, at once.
    void RestoreWhole();
    void InitHealth();
    void DropGatePart(GateCrushState state, int next);
    void Reattach();
    void RepairUpdate();
    void Heal();
    // At 99 % no mechanic is needed any more, and one at work is done.
    void CheckWhole();
    void CheckAttacker();
    void SetDoor(bool open);
    void SetPassage(bool open);
    void ShowRepairHint(bool show);
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);
    void RemoveEnemie(IAttackTarget* enemy);
    void ForgetEnemies();
    // Every enemy of the gate after the player / back to the gate while it has health.
    void Agressive();
    void Degresive();

    UIFactory* _ui = nullptr;
    FxFactory* _fx = nullptr;
    GameParamFactory* _params = nullptr;
    GameFlags* _flags = nullptr;
    engine::NavWorld* _nav = nullptr;

    // Editor values.
    // The door that opens for the player; without one the gate swings _doorLeft/_doorRight.
    OpenGatesPointView* _gateOpener = nullptr;
    // The pieces ride on this (the door's panel) once the gate is set up.
    engine::Transform* _piecesMount = nullptr;
    CollisionListener* _collisionListener = nullptr;
    CollisionListener* _enterBaseListener = nullptr;
    // Outside in front of the gate: the player reaching it has walked out.
    CollisionListener* _exitBaseListener = nullptr;
    std::vector<engine::Transform*> _gateParts;
    engine::Transform* _doorLeft = nullptr;
    engine::Transform* _doorRight = nullptr;
    engine::Collider* _doorCollider = nullptr;
    engine::Transform* _fixIcon = nullptr;
    engine::Transform* _outline = nullptr;
    engine::Vec3 _healthBarOffset{0, 2.5f, 1};
    game::SideType _sideType = game::SideType::Player;

    GateCrushState _gateCrushState = GateCrushState::Good;
    std::vector<engine::Vec3> _gateStartPoses;
    std::vector<engine::Quat> _gateStartRotations;
    engine::Transform* _partsParent = nullptr;
    HealthBarView* _healthBar = nullptr;
    GameProgress* _repairProgress = nullptr;
    GameProgress* _checkAttackerProgress = nullptr;
    AIMechanic* _currentMechanic = nullptr;
    bool _isSomeoneComes = false;
    int _gatePartNumber = 0;
    bool _attacked = false;
    bool _needMechanic = false;
    bool _alive = true;
    float _healthValue = 0;
    bool _doorOpen = false;
    bool _canOpenDoors = true;
    engine::NavGrid::ObstacleId _obstacle = 0;
    std::vector<engine::ScopedSubscription> _subscriptions;
    std::vector<AIEnemyBase*> _nearestEnemies;
    std::vector<engine::ScopedSubscription> _enemyDeaths;  // parallel to _nearestEnemies
    engine::ScopedSubscription _levelDestroyed;
};

}  // namespace game
