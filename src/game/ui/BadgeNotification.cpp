/*
 * Binds the badge's scene fields and switches its dot from the owner's condition.
 */
#include "game/ui/BadgeNotification.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void BadgeNotification::DescribeFields(engine::FieldVisitor& f) {
    f("_type", _type);
    f("_dot", _dot);
}

void BadgeNotification::Redraw() {
    // Condition is tested first because calling an empty std::function throws.
    if (_dot) _dot->SetActive(Condition && Condition());
}

bool BadgeNotification::IsShown() const { return _dot && _dot->ActiveSelf(); }

}  // namespace game
