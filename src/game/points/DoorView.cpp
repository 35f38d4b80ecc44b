/*
 * Opens and closes a door from the events of its trigger collider. A unit entering plays the
 * opening clip, every stay event marks the door occupied and cancels a pending close, and an exit
 * schedules Close after the cooldown. Init makes the subscriptions and OnDestroy drops them.
 */
#include "game/points/DoorView.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/core/InvokeSystem.h"
#include "game/points/PointLayers.h"

namespace game {

void DoorView::DescribeFields(engine::FieldVisitor& f) {
    f.Ref("_animationOpen", _animationOpen);
    f.Ref("_animationClose", _animationClose);
    f.Enum("_doorType", _doorType);
    f("_cooldownClose", _cooldownClose);
    f("_isPrisonerEnter", _isPrisonerEnter);
}

void DoorView::Init() {
    auto* trigger = Owner()->GetComponent<engine::Collider>();
    if (!trigger) return;
    auto counts = [this](const engine::Collider& c) { return c.Layer() == layers::Unit && _doorType != DoorType::Room; };
    _enter = trigger->OnTriggerEnter.Subscribe([this, counts](engine::Collider& c) {
        if (!counts(c)) return;
        if (!_inside) PlayAnimation("OpenDoorShop");
    });
    _stay = trigger->OnTriggerStay.Subscribe([this, counts](engine::Collider& c) {
        if (!counts(c)) return;
        // No count of units is kept. When one of two units leaves, the exit clears _inside and
        // schedules Close, but the other's next stay event sets _inside again and cancels that
        // call.
        _inside = true;
        InvokeSystem::CancelInvoke(this, true);
    });
    _exit = trigger->OnTriggerExit.Subscribe([this, counts](engine::Collider& c) {
        if (!counts(c)) return;
        _inside = false;
        InvokeSystem::StartInvoke(InvokeCallback::Of(this, &DoorView::Close), _cooldownClose, false, this);
    });
}

void DoorView::Close() {
    if (!_inside) PlayAnimation("CloseDoorShop");
}

void DoorView::PlayAnimation(const std::string& animation) {
    // Follows the clip last asked for, even when no clip player is set.
    _open = animation == "OpenDoorShop";
    if (_animationOpen) _animationOpen->Play(animation);
}

void DoorView::OnDestroy() {
    _enter.Reset();
    _stay.Reset();
    _exit.Reset();
    // A close still waiting for its cooldown would otherwise call into a destroyed door.
    InvokeSystem::CancelInvoke(this, true);
}

}  // namespace game
