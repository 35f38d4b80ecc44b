#pragma once
// A new part of the compound for sale. Standing in its touch zone drains money in steps of
// SpendMoneyValue; once paid the walls in _deactivateWhenBuy come down, _activateWhenBuy
// appears, the door collider turns on and the buy zones of _NextinteractiveView show.
//
// Its touch zone starts hidden: an earlier area reveals it. The first area of a level,
// which no earlier area reveals, sets _revealedAtStart.
//
//   {"type": "NewAreaPoint", "_type": 2, "_areaPointType": 1, "_interactiveView": {"ref": "Zone"},
//    "_storage": {"ref": "Storage"}, "_deactivateWhenBuy": {"ref": "Fence"},
//    "_NextinteractiveView": [{"ref": "../Workshop/Zone"}], "_revealedAtStart": true}
#include <vector>

#include "engine/routine/Routine.h"
#include "game/economy/IGameProgress.h"
#include "game/points/AreaPointType.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Collider;
class GameObject;
class ParticleSystem;
class RoutineRunner;
}  // namespace engine

namespace game {

class GameFlags;
class GameProgress;
class InteractiveView;
class PointStorageView;
class PlayerView;
class PointsFactory;

class NewAreaPoint : public BasePointView, public IGameProgress {
public:
    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void CompleteBuy(bool byPlayer) override;
    void Block() override;
    void UpdateText() override;
    void UpdateInfo() override;
    void TearDown() override;

    void EnableCollider(bool flag);
    void SetText();
    void StopSpendMoneyProgress();
    AreaPointType AreaType() const { return _areaPointType; }
    bool PlayerInside() const { return _playerEnter; }

private:
    static engine::Routine Drain(NewAreaPoint* self);
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);
    // The player's shared paying-spot flag (this point's own while there is no player).
    void SetPlayerFlag(bool flag);
    bool PlayerFlag() const;

    // Editor values.
    AreaPointType _areaPointType = AreaPointType::None;
    engine::GameObject* _deactivateWhenBuy = nullptr;
    engine::GameObject* _activateWhenBuy = nullptr;
    engine::ClipPlayer* _buyAnimation = nullptr;
    InteractiveView* _interactiveView = nullptr;
    PointStorageView* _storage = nullptr;
    engine::ParticleSystem* _particle = nullptr;
    std::vector<InteractiveView*> _NextinteractiveView;
    engine::Collider* _doorCollider = nullptr;
    bool _revealedAtStart = false;

    PointsFactory* _points = nullptr;
    GameFlags* _flags = nullptr;
    engine::RoutineRunner* _routines = nullptr;
    PlayerView* _player = nullptr;

    GameProgress* _spendMoneyProgress = nullptr;
    float _delta = 0;
    float _currentValue = 0;
    bool _playerEnter = false;
    engine::ScopedSubscription _enter, _exit;
};

}  // namespace game
