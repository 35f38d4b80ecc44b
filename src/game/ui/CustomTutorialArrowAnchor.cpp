/*
 * Hands the arrow's anchor, scale and rotation to the field visitor under fixed names.
 */
#include "game/ui/CustomTutorialArrowAnchor.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void CustomTutorialArrowAnchor::DescribeFields(engine::FieldVisitor& f) {
    f("Anchor", Anchor);
    f("Scale", Scale);
    f("Rotation", Rotation);
}

}  // namespace game
