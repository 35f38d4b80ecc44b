/*
 * Registers the timing and easing fields of a window animation and picks the rectangle it works
 * on, an explicit target winning over the one on its own object.
 */
#include "game/ui/BaseUIAnimation.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRect.h"

namespace game {

void BaseUIAnimation::DescribeFields(engine::FieldVisitor& f) {
    f("_target", _target);
    f("DurationShow", DurationShow);
    f("DurationHide", DurationHide);
    f("CurveShow", CurveShow);
    f("CurveHide", CurveHide);
}

void BaseUIAnimation::CacheTarget() { CacheRect = _target ? _target : Owner()->GetComponent<engine::UIRect>(); }

}  // namespace game
