#pragma once
// Shakes a scene object up and down for a tenth of a second on an animation cue (a blow
// landing on a gate, a heavy step).
//
//   {"type": "AnimationEvent", "_magnitude": 2, "_shakeTarget": {"ref": "Leaves"}}
//   animationEvent->Shake();
#include "engine/math/Math.h"
#include "game/base/BaseView.h"

namespace engine {
class Transform;
}

namespace game {

class AnimationEvent : public BaseView {
public:
    // The target's position at its first shake is where every later shake starts and ends.
    void Shake();
    void SetShakeTarget(engine::Transform* target, float magnitude) {
        _shakeTarget = target;
        _magnitude = magnitude;
    }

    // _magnitude, _shakeTarget.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    float _magnitude = 1;
    engine::Transform* _shakeTarget = nullptr;
    engine::Vec3 _startPos{0, 0, 0};
};

}  // namespace game
