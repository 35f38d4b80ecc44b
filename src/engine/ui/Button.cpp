/*
 * Turning interaction off voids held presses; Click checks IsClickable before raising OnClick.
 */
#include "engine/ui/Button.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Button::DescribeFields(FieldVisitor& f) { f("_interactable", _interactable); }

void Button::SetInteractable(bool on) {
    // Tests the old value, so repeating false leaves _pressEpoch alone.
    if (_interactable && !on) CancelPresses();
    _interactable = on;
}

bool Button::Click() {
    if (!IsClickable()) return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine
