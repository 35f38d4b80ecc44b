/*
 * Exposes the marker's tag, arrow offset and own tip as template fields.
 */
#include "game/tutorial/CustomTutorialTarget.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void CustomTutorialTarget::DescribeFields(engine::FieldVisitor& f) {
    f.Enum("_target", _target);
    f("_offset", _offset);
    f("_tip", _tip);
}

}  // namespace game
