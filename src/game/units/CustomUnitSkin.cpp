/*
 * Stores a unit's skin choice as a field the visitor can reach.
 */
#include "game/units/CustomUnitSkin.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void CustomUnitSkin::DescribeFields(engine::FieldVisitor& f) { f.Enum("_type", _type); }

}  // namespace game
