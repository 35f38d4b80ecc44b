#pragma once
// The compound's gate: its door swings away from the player who walks up to it and closes
// _cooldownClose seconds after the player has left. The gate station keeps it shut while
// it stands (canOpenDoors) and throws it open when it falls (OpenDoors).
//
//   {"type": "OpenGatesPointView", "_zone": {"ref": "Zone"}, "_door": {"ref": "Door"},
//    "_doorColider": {"ref": "Door/Panel"}}
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/base/BaseView.h"
#include "game/base/IInvoke.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class CollisionListener;

class OpenGatesPointView : public BaseView, public IInvoke {
public:
    engine::Event<> OnExitFromBase;  // the player left through the gate outwards
    engine::Event<> OnEnterBase;     // ... inwards (towards the gate's negative local z)

    // False while something (the gate station) keeps the door shut.
    bool canOpenDoors = true;

    // Swings the door away from `other`: to -90 about X when `other` is on the gate's
    // positive local z side, else to +90; the passage opens.
    void OpenDoors(const engine::Transform& other);
    // Shuts at once, whoever stands in the gate.
    void CloseDoor();

    bool PlayerInside() const { return _playerEnter; }
    bool IsOpen() const { return _open; }

    void Init() override;
    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void ScheduledClose();
    void Shut();
    float LocalZ(const engine::Transform& other) const;

    CollisionListener* _zone = nullptr;
    engine::Transform* _door = nullptr;
    engine::Collider* _doorColider = nullptr;
    float _cooldownClose = 2.0f;

    bool _playerEnter = false;
    bool _open = false;
    engine::Tween _tween;
    engine::ScopedSubscription _enter, _exit;
};

}  // namespace game
