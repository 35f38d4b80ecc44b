/*
 * Supplies the point enemies aim at, falling back to the object's own transform and remembering it
 * after the first request.
 */
#include "game/points/BaseTargetView.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

engine::Transform* BaseTargetView::Point() {
    if (!_attackPoint) _attackPoint = &GetTransform();
    return _attackPoint;
}

void BaseTargetView::DescribeFields(engine::FieldVisitor& f) {
    f("_attackPoint", _attackPoint);
    f.Enum("_type", _type);
    f.Enum("_sideType", _sideType);
}

}  // namespace game
