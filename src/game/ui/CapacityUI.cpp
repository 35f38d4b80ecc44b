/*
 * Writes a stack's fill as text and places the counter in the world, turning only the label and
 * not the object itself.
 */
#include "game/ui/CapacityUI.h"

#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void CapacityUI::DescribeFields(engine::FieldVisitor& f) {
    f("_text", _text);
    f("_rotation", _rotation);
}

void CapacityUI::SetParent(engine::Transform* parent) {
    if (parent) Owner()->SetParent(parent->Owner(), false);
}

void CapacityUI::SetValue(float current, float maxValue) {
    // The casts drop the fraction, so 2.9 of 10 reads "2/10".
    if (_text) _text->SetText(engine::Format("{0}/{1}", static_cast<int>(current), static_cast<int>(maxValue)));
}

void CapacityUI::SetPosition(const engine::Vec3& position) {
    GetTransform().SetPosition(position);
    if (_text) _text->GetTransform().SetLocalRotation(_rotation);
}

}  // namespace game
