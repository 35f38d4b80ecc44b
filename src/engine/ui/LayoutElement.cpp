/*
 * Presents the two halves of one preferred-size vector as separately named fields.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void LayoutElement::DescribeFields(FieldVisitor& f) {
    f("_preferredWidth", _preferred.x);
    f("_preferredHeight", _preferred.y);
    f("_ignoreLayout", _ignoreLayout);
}

}  // namespace engine
