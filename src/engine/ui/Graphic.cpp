/*
 * Resolves the rectangle and the canvas through the owning object on each call, keeping no cached
 * pointer, and yields null while there is no owner.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

UIRect* Graphic::GetRect() const { return Owner() ? Owner()->GetComponent<UIRect>() : nullptr; }
Canvas* Graphic::GetCanvas() const { return Owner() ? Owner()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::DescribeFields(FieldVisitor& f) {
    f("_color", _color);
    f("_raycastTarget", _raycastTarget);
}

}  // namespace engine
