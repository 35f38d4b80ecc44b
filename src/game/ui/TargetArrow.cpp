/*
 * Holds an arrow at a fixed offset from a target, held weakly. Show picks the offset and places
 * the arrow, and Tick repeats the placing while the state is Show.
 */
#include "game/ui/TargetArrow.h"

#include <glm/gtx/norm.hpp>

#include "engine/scene/GameObject.h"
#include "game/ui/ITutorialTargetMarker.h"

namespace game {

void TargetArrow::Show(engine::Transform* target, const engine::Vec3& offset) {
    _target = target ? target->Owner() : nullptr;
    _offset = offset;
    // An offset such as (0, 2, 0) is used as given, and no marker is looked up.
    if (target && glm::length2(offset) < 1e-10f) {
        auto* marker = target->Owner()->GetComponentInChildren<ITutorialTargetMarker>(true);
        _offset = marker ? marker->Offset() : engine::Vec3(0.0f);
    }
    Owner()->SetActive(true);
    _state = ArrowState::Show;
    // Placed at once, without waiting for the next Tick.
    Follow();
}

void TargetArrow::Hide() {
    Owner()->SetActive(false);
    _target.Reset();
    _state = ArrowState::Hide;
}

engine::Transform* TargetArrow::Target() const {
    engine::GameObject* o = _target.Get();
    return o ? &o->GetTransform() : nullptr;
}

void TargetArrow::Tick(float) {
    if (_state == ArrowState::Show) Follow();
}

void TargetArrow::Follow() {
    // Once the target is gone the arrow stays where it last was, until Hide or another Show.
    if (engine::Transform* target = Target()) GetTransform().SetPosition(target->Position() + _offset);
}

}  // namespace game
