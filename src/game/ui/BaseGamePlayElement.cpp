/*
 * Records an element's parent and anchored position when it is attached, so that it can be put
 * back later; RestorePosition does nothing before AttachTo, or when the object has no UIRect.
 */
#include "game/ui/BaseGamePlayElement.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRect.h"

namespace game {

void BaseGamePlayElement::DescribeFields(engine::FieldVisitor& f) { f("_type", _type); }

void BaseGamePlayElement::AttachTo(WindowsSystem* windows) {
    Windows = windows;
    _parent = GetTransform().Parent();
    _rect = Owner()->GetComponent<engine::UIRect>();
    if (_rect) _defaultPos = _rect->AnchoredPosition();
}

void BaseGamePlayElement::RestorePosition() {
    if (_rect) _rect->SetAnchoredPosition(_defaultPos);
}

}  // namespace game
