/*
 * Restarts a short vertical shake on one transform, putting it back to a remembered position first
 * so that overlapping cues do not add up to a drift.
 */
#include "game/defence/AnimationEvent.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void AnimationEvent::DescribeFields(engine::FieldVisitor& f) {
    f("_magnitude", _magnitude);
    f("_shakeTarget", _shakeTarget);
}

void AnimationEvent::Shake() {
    if (!_shakeTarget) return;
    if (_startPos == engine::Vec3{0, 0, 0}) _startPos = _shakeTarget->Position();
    // A shake still running would go on writing positions over the reset on the next line.
    engine::Tween::KillTarget(_shakeTarget);
    _shakeTarget->SetPosition(_startPos);
    engine::Tween::ShakePosition(_shakeTarget, 0.1f, engine::Vec3{0, 0.05f * _magnitude, 0}, 10, 90.0f, true)
        .SetTarget(_shakeTarget);
}

}  // namespace game
